/*
 * Loads a rendering plug-in DLL from the driver folder of the given mode, finds its exports by
 * name and creates COM objects through its class factory. Load is the only way to build a
 * PluginModule. In kernel mode it calls DllInitialize with the attach reason after loading, and
 * the destructor calls it with the detach reason before freeing. A failure comes back as null or a
 * failed HRESULT, with a one-line message in error.
 */
#include "plugin_module.h"

#include "error_text.h"

#include "common/function_cast.h"

#include <qd/platform.h>

namespace qdhost {
namespace {

using DllInitializeFunction = BOOL(WINAPI*)(ULONG reason);

constexpr ULONG kDetach = 0;
constexpr ULONG kAttach = 1;

template <typename Function> Function Export(HMODULE module, const char* name) {
    return FunctionCast<Function>(GetProcAddress(module, name));
}

} // namespace

std::unique_ptr<PluginModule> PluginModule::Load(const std::u16string& fileName, DriverMode mode,
                                                 std::string& error) {
    std::u16string path = DriverFolder(mode) + u"\\" + fileName;
    HMODULE handle = LoadLibraryW(path.c_str());
    if (!handle) {
        error = "cannot load " + qd::ToUtf8(path) + ": " + ErrorText(GetLastError());
        return nullptr;
    }
    auto initialize = Export<DllInitializeFunction>(handle, "DllInitialize");
    // User mode loads without DllInitialize. In kernel mode, a missing export or a FALSE answer
    // frees the library again before returning null, so no handle is left loaded.
    if (mode == DriverMode::Kernel && (!initialize || !initialize(kAttach))) {
        FreeLibrary(handle);
        error = qd::ToUtf8(fileName) + " did not initialise as a kernel-mode module";
        return nullptr;
    }
    return std::unique_ptr<PluginModule>(new PluginModule(handle, mode));
}

PluginModule::~PluginModule() {
    if (mode_ == DriverMode::Kernel)
        Export<DllInitializeFunction>(handle_, "DllInitialize")(kDetach);
    FreeLibrary(handle_);
}

HRESULT PluginModule::GetClassObject(REFCLSID classId, REFIID interfaceId, void** object) const {
    auto get = Export<LPFNGETCLASSOBJECT>(handle_, "DllGetClassObject");
    return get ? get(classId, interfaceId, object) : E_NOTIMPL;
}

HRESULT PluginModule::CanUnloadNow() const {
    auto canUnload = Export<LPFNCANUNLOADNOW>(handle_, "DllCanUnloadNow");
    // A module without DllCanUnloadNow answers S_FALSE, meaning it must stay loaded.
    return canUnload ? canUnload() : S_FALSE;
}

HRESULT PluginModule::CreateObject(REFCLSID classId, REFIID interfaceId, void** object,
                                   std::string& error) const {
    IClassFactory* factory = nullptr;
    HRESULT result = GetClassObject(classId, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(result)) {
        error = CallFailure("DllGetClassObject", result);
        return result;
    }
    // The factory is released whether or not CreateInstance succeeded. The reference to the new
    // object in *object belongs to the caller.
    result = factory->CreateInstance(nullptr, interfaceId, object);
    factory->Release();
    if (FAILED(result))
        error = CallFailure("CreateInstance", result);
    return result;
}

// Used for the messages of every failed plug-in call, as in "EnableDriver failed: unspecified
// failure (0x80004005)".
std::string CallFailure(const char* step, HRESULT result) {
    return std::string(step) + " failed: " + HresultText(result);
}

} // namespace qdhost
