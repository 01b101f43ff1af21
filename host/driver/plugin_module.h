// A rendering plug-in module loaded from the driver folder through the platform loader, as
// the PostScript driver loads it: the kernel-mode driver also initialises the module
// (DllInitialize) after loading it and before freeing it.
#pragma once

#include "driver_mode.h"

#include <unknwn.h>
#include <windows.h>

#include <memory>
#include <string>

namespace qdhost {

class PluginModule {
public:
    // Null, with a message in `error`, when the module cannot be loaded or initialised.
    static std::unique_ptr<PluginModule> Load(const std::u16string& fileName, DriverMode mode,
                                              std::string& error);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    HMODULE handle() const { return handle_; }
    DriverMode mode() const { return mode_; }
    HRESULT GetClassObject(REFCLSID classId, REFIID interfaceId, void** object) const;
    HRESULT CanUnloadNow() const;

    // A new object of the class through the module's class object, asked for the interface;
    // null with a message in `error` when a step fails.
    template <typename Interface>
    Interface* CreateObject(REFCLSID classId, REFIID interfaceId, std::string& error) const {
        void* object = nullptr;
        return SUCCEEDED(CreateObject(classId, interfaceId, &object, error))
                   ? static_cast<Interface*>(object)
                   : nullptr;
    }

private:
    PluginModule(HMODULE handle, DriverMode mode) : handle_(handle), mode_(mode) {}
    HRESULT CreateObject(REFCLSID classId, REFIID interfaceId, void** object,
                         std::string& error) const;

    HMODULE handle_;
    DriverMode mode_;
};

// "<step> failed: unspecified failure (0x80004005)": the message of a failed call.
std::string CallFailure(const char* step, HRESULT result);

} // namespace qdhost
