// What the kernel-mode build promises beyond the shared suite: it needs nothing of the
// user-mode platform or the C++ runtime, it fails to load without its semaphore, it answers
// a lack of pool memory with the documented failures, and it gives back all it takes.
#include "render_fixture.h"

#include <common/plugin_class_ids.h>

#include <qd/engine_control.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <set>
#include <string>

using namespace qdtest;
using ::testing::IsEmpty;

namespace {

// Blocks with this tag are counted while a device is enabled; EveryPoolBlockIsGivenBack expects
// two, the plug-in object and the device.
constexpr ULONG kObjectTag = qd::EnginePoolTag("Doem");

std::vector<std::string> Lines(const std::string& command) {
    std::vector<std::string> lines;
    // If the pipe cannot be opened, the result is empty.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        // Each line loses its trailing newlines and spaces. fgets splits a line longer than 1023
        // bytes into several entries.
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        lines.push_back(text);
    }
    pclose(pipe);
    return lines;
}

// The libraries the file needs (DT_NEEDED).
std::set<std::string> NeededLibraries(const std::string& path) {
    std::set<std::string> needed;
    // Standard error is thrown away, so a file that cannot be read gives an empty set, which the
    // test rejects at once.
    for (const std::string& line : Lines("readelf -d '" + path + "' 2>/dev/null")) {
        size_t open = line.find("Shared library: [");
        // 17 is the length of "Shared library: [". The name runs up to the closing bracket.
        if (open != std::string::npos)
            needed.insert(line.substr(open + 17, line.find(']', open) - open - 17));
    }
    return needed;
}

// The dynamic symbols a file leaves undefined (without weak ones) or defines.
std::set<std::string> DynamicSymbols(const std::string& path, bool defined) {
    std::set<std::string> names;
    std::string filter = defined ? "--defined-only" : "--undefined-only";
    for (const std::string& line : Lines("nm -D " + filter + " '" + path + "' 2>/dev/null")) {
        // Short lines and weak symbols (" w ") are skipped. The name is the last word, and
        // everything from '@' on is dropped, so versioned and plain names compare equal.
        if (line.size() < 3 || line.find(" w ") != std::string::npos)
            continue;
        std::string name = line.substr(line.find_last_of(' ') + 1);
        names.insert(name.substr(0, name.find('@')));
    }
    return names;
}

bool IsCxxRuntimeSymbol(const std::string& name) {
    // Mangled C++ names, the C++ ABI helpers and the unwinder are all treated as C++ runtime
    // symbols.
    for (const char* prefix : {"_Z", "__cxa_", "__gxx_", "_Unwind_"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

TEST(KernelBuildLinkTest, NeedsOnlyTheEngineAndTheCLibrary) {
    std::string module = DriverDir() + "/QDRENDK.DLL";
    // Only the engine, the C and math libraries, the GCC support library and the dynamic loader
    // may be needed. Any other DT_NEEDED entry is reported.
    std::set<std::string> allowed = {"libqdengine.so", "libc.so.6", "libm.so.6", "libgcc_s.so.1",
                                     "ld-linux-x86-64.so.2"};
    std::set<std::string> needed = NeededLibraries(module);
    ASSERT_FALSE(needed.empty()) << module << " cannot be read";
    std::set<std::string> extra;
    for (const std::string& library : needed)
        if (!allowed.count(library))
            extra.insert(library);
    EXPECT_THAT(extra, IsEmpty());

    // The set gathers every symbol that the user-mode platform libraries define. Any undefined
    // symbol of the module found in it, or any C++ runtime symbol, is reported.
    std::set<std::string> userMode;
    for (const char* library : {"libqdkernel.so", "libqdspooler.so", "libqduser.so", "libqdgdi.so",
                                "libqdnet.so", "libqdmachine.so"})
        for (const std::string& name :
             DynamicSymbols(QD_TEST_LIB_DIR "/" + std::string(library), true))
            userMode.insert(name);
    std::set<std::string> wrong;
    for (const std::string& name : DynamicSymbols(module, false))
        if (IsCxxRuntimeSymbol(name) || userMode.count(name))
            wrong.insert(name);
    EXPECT_THAT(wrong, IsEmpty());
}

class KernelBuildTest : public RenderFilesTest {};

TEST_P(KernelBuildTest, TheLoadFailsWithoutTheModuleSemaphore) {
    // The count is taken first so that a failed load can be shown to leave no semaphore behind.
    // The failure is set for the next semaphore only, so the load after it succeeds and adds
    // exactly one.
    size_t semaphores = qd::EngineSemaphores();
    qd::FailNextEngineSemaphore(true);
    std::string error;
    EXPECT_FALSE(qdhost::PluginModule::Load(ModuleName(), GetParam().mode, error));
    EXPECT_EQ(qd::EngineSemaphores(), semaphores);
    auto module = LoadModule();
    EXPECT_TRUE(module);
    EXPECT_EQ(qd::EngineSemaphores(), semaphores + 1);
    module.reset();
    // Releasing the module gives that semaphore back.
    EXPECT_EQ(qd::EngineSemaphores(), semaphores);
}

TEST_P(KernelBuildTest, WithoutPoolMemoryNothingIsCreated) {
    auto module = LoadModule();
    ASSERT_TRUE(module);
    void* object = nullptr;
    // The failed allocation gives E_OUTOFMEMORY and a null out pointer. The next call is not made
    // to fail and returns the factory.
    qd::FailNthEngineAllocation(1);
    EXPECT_EQ(module->GetClassObject(RenderPluginClassId, IID_IClassFactory, &object),
              E_OUTOFMEMORY);
    EXPECT_EQ(object, nullptr);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(module->GetClassObject(RenderPluginClassId, IID_IClassFactory,
                                     reinterpret_cast<void**>(&factory)),
              S_OK);
    qd::FailNthEngineAllocation(1);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemPS, &object), E_OUTOFMEMORY);
    // The failed creation leaves nothing alive, so the module reports that it can unload even
    // before the factory is released.
    EXPECT_EQ(module->CanUnloadNow(), S_OK);
    factory->Release();
    EXPECT_EQ(qd::EnginePoolBlocks(kObjectTag), 0u);
}

TEST_P(KernelBuildTest, ADeviceWithoutPoolMemoryIsNotEnabled) {
    auto driver = LoadDriver();
    ASSERT_TRUE(driver);
    std::string error;
    qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
    qd::FailNthEngineAllocation(1);
    HRESULT result = S_OK;
    // Enabling is refused with E_FAIL, not E_OUTOFMEMORY.
    EXPECT_FALSE(driver->EnableDevice(devmode, {}, &result));
    EXPECT_EQ(result, E_FAIL);
}

TEST_P(KernelBuildTest, EveryPoolBlockIsGivenBack) {
    {
        auto driver = LoadDriver();
        ASSERT_TRUE(driver);
        std::string error;
        qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
        HRESULT result = E_FAIL;
        auto device = driver->EnableDevice(devmode, {}, &result);
        ASSERT_TRUE(device);
        EXPECT_EQ(qd::EnginePoolBlocks(kObjectTag), 2u) << "the plug-in object and the device";
        driver->DisableDevice(*device);
    }
    EXPECT_EQ(qd::EnginePoolBlocks(kObjectTag), 0u);
    // No engine module may stay loaded once the driver is gone.
    EXPECT_EQ(qd::EngineModules(), 0u) << "the capability file was freed after reading";
}

INSTANTIATE_TEST_SUITE_P(Kernel, KernelBuildTest, ::testing::Values(kRenderBuilds[1]), BuildName);

} // namespace
