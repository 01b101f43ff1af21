/*
 * Fixture methods for the rendering plug-in tests. SetUp installs the build's module and the
 * capability file into the temporary root before anything loads them. The derived fixtures then
 * either load the module alone and make the plug-in through its class factory, or load the whole
 * driver and take the plug-in it created. Helpers report failures through gtest with the host's
 * error text and return whatever they got, so the caller must check for null.
 */
#include "render_fixture.h"

#include <common/plugin_class_ids.h>

#include <qd/platform.h>

namespace qdtest {

void RenderFilesTest::SetUp() {
    // Both files must be in place before LoadDriver or LoadModule runs; the module's file name
    // comes from the build parameter.
    Install(DriverDir() + "/" + GetParam().file);
    Install(DriverDir() + "/QDDEVCAP.VPD");
}

std::u16string RenderFilesTest::ModuleName() const {
    return qd::ToUtf16(GetParam().file);
}

void RenderFilesTest::Install(const std::string& hostFile) const {
    std::string error;
    // An ASSERT in this void helper returns only from the helper, not from the SetUp that called
    // it, but gtest still records the failure.
    ASSERT_TRUE(qdhost::InstallDriverFile(hostFile, GetParam().mode, error)) << error;
}

std::unique_ptr<qdhost::PsDriver>
RenderFilesTest::LoadDriver(qdhost::PrinterSettings printer) const {
    std::string error;
    auto loaded = qdhost::PsDriver::Load(ModuleName(), GetParam().mode, std::move(printer), error);
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value; callers check the pointer, as SetUp does with ASSERT_TRUE.
    EXPECT_TRUE(loaded) << error;
    return loaded;
}

std::unique_ptr<qdhost::PluginModule> RenderFilesTest::LoadModule() const {
    std::string error;
    auto loaded = qdhost::PluginModule::Load(ModuleName(), GetParam().mode, error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
}

void RenderModuleTest::SetUp() {
    RenderFilesTest::SetUp();
    module = LoadModule();
    ASSERT_TRUE(module);
}

IPrintOemPS* RenderModuleTest::NewPlugin() const {
    IClassFactory* factory = nullptr;
    IPrintOemPS* plugin = nullptr;
    EXPECT_EQ(module->GetClassObject(RenderPluginClassId, IID_IClassFactory,
                                     reinterpret_cast<void**>(&factory)),
              S_OK);
    // When the class object cannot be had, factory stays null and no CreateInstance is attempted.
    if (!factory)
        return nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemPS, reinterpret_cast<void**>(&plugin)),
              S_OK);
    // The factory is needed only to make the object; the returned interface carries the reference
    // CreateInstance gave it.
    factory->Release();
    return plugin;
}

void RenderTest::SetUp() {
    RenderFilesTest::SetUp();
    driver = LoadDriver();
    ASSERT_TRUE(driver);
    // The plug-in pointer comes from the driver and is not released here; it is used only while
    // driver lives, and TearDown resets driver.
    plugin = driver->plugin();
}

qdhost::DevModeBuffer RenderTest::DefaultDevMode() const {
    std::string error;
    qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
    EXPECT_FALSE(devmode.empty()) << error;
    return devmode;
}

std::unique_ptr<qdhost::HostDevice> RenderTest::Enable(const qdhost::DevModeBuffer& devmode,
                                                       const qdhost::DeviceSetup& setup) const {
    // Starting at E_FAIL makes a call that never writes result fail the check.
    HRESULT result = E_FAIL;
    auto device = driver->EnableDevice(devmode, setup, &result);
    EXPECT_EQ(result, S_OK);
    return device;
}

INSTANTIATE_TEST_SUITE_P(Builds, RenderTest, ::testing::ValuesIn(kRenderBuilds), BuildName);
INSTANTIATE_TEST_SUITE_P(Builds, RenderModuleTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace qdtest
