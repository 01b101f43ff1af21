// The rendering plug-in under the host's PostScript driver, in both builds: each test gets a
// fresh state root whose driver folder holds the module and the T610 capability file, and a
// driver that has loaded the module, created the plug-in object and published its services.
#pragma once

#include <ps_driver.h>
#include <temp_root.h>

#include <common/doc_settings.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qdtest {

// What an output field holds before a call, to show whether the call wrote it.
inline constexpr DWORD kUntouched = 0xDEADBEEF;

struct RenderBuild {
    const char* file;
    qdhost::DriverMode mode;
};

inline const RenderBuild kRenderBuilds[] = {
    {"QDRENDU.DLL", qdhost::DriverMode::User},
    {"QDRENDK.DLL", qdhost::DriverMode::Kernel},
};

inline std::string BuildName(const ::testing::TestParamInfo<RenderBuild>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

// Installs the build's module and the T610 capability file into a fresh driver folder.
class RenderFilesTest : public ::testing::TestWithParam<RenderBuild> {
protected:
    void SetUp() override;

    bool Kernel() const { return GetParam().mode == qdhost::DriverMode::Kernel; }
    std::u16string ModuleName() const;
    // Installs a file into the build's driver folder.
    void Install(const std::string& hostFile) const;
    // Loads the driver for the build (after the files it needs are in place).
    std::unique_ptr<qdhost::PsDriver> LoadDriver(qdhost::PrinterSettings printer = {}) const;
    std::unique_ptr<qdhost::PluginModule> LoadModule() const;

    TempRoot root;
};

// The module alone, loaded as the driver loads it.
class RenderModuleTest : public RenderFilesTest {
protected:
    void SetUp() override;
    void TearDown() override { module.reset(); }

    // A plug-in object made through the module's class object.
    IPrintOemPS* NewPlugin() const;

    std::unique_ptr<qdhost::PluginModule> module;
};

// The plug-in under the host's driver.
class RenderTest : public RenderFilesTest {
protected:
    void SetUp() override;
    void TearDown() override { driver.reset(); }

    // The driver's default DEVMODE and its private record.
    qdhost::DevModeBuffer DefaultDevMode() const;
    static DocSettings& Record(qdhost::DevModeBuffer& devmode) {
        return *reinterpret_cast<DocSettings*>(devmode.privatePart());
    }
    std::unique_ptr<qdhost::HostDevice> Enable(const qdhost::DevModeBuffer& devmode,
                                               const qdhost::DeviceSetup& setup = {}) const;

    std::unique_ptr<qdhost::PsDriver> driver;
    IPrintOemPS* plugin = nullptr;
};

} // namespace qdtest
