// Binding QDDEVPRC by name beside a module: a complete library, one that lacks exports, and
// none at all; and the capability loader beside a module without a capability file.
#include "settings_fixture.h"

#include "settings/cap_loader.h"
#include "settings/device_library.h"

#include <common/doc_settings_defaults.h>
#include <qd/platform.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace qdtest;

// Binds the device library beside a carrier module. TearDown undoes the binding and the carrier
// even when an assertion ended the test early.
class BindingTest : public SettingsCoreTest {
protected:
    void TearDown() override {
        UnbindDeviceLibrary();
        if (carrier)
            FreeLibrary(carrier);
    }

    // A module in C:\Bind whose folder may hold a device library.
    void LoadCarrier(const std::string& deviceLibrary) {
        std::string folder = root.path() + "/c/Bind/";
        CopyHostFile(DriverDir() + "/QDIMAGES.DLL", folder + "CARRIER.DLL");
        if (!deviceLibrary.empty())
            CopyHostFile(deviceLibrary, folder + "QDDEVPRC.DLL");
        carrier = LoadLibraryW(u"C:\\Bind\\CARRIER.DLL");
        ASSERT_NE(carrier, nullptr);
    }

    static bool DeviceLibraryLoaded() { return GetModuleHandleW(u"QDDEVPRC.DLL") != nullptr; }

    HMODULE carrier = nullptr;
};

// The partial fixture library exports IsAccessOK and IsModelOK but not the other queries. Those
// stay null, while the two present ones are callable. Unbinding must clear the module, clear the
// pointers and unload the library.
TEST_F(BindingTest, MissingExportsStayEmpty) {
    LoadCarrier(std::string(QD_FIXTURE_DIR) + "/partial/QDDEVPRC.DLL");
    BindDeviceLibrary(carrier);
    const DeviceLibrary& bound = DeviceQueries();
    ASSERT_NE(bound.module, nullptr);
    ASSERT_NE(bound.IsAccessOK, nullptr);
    EXPECT_TRUE(bound.IsAccessOK("10.0.0.1"));
    EXPECT_FALSE(bound.IsModelOK("10.0.0.1"));
    EXPECT_EQ(bound.DrawPrinterView, nullptr);
    EXPECT_EQ(bound.OptionRequest, nullptr);
    EXPECT_EQ(bound.FreeProfileInfo, nullptr);
    UnbindDeviceLibrary();
    EXPECT_EQ(DeviceQueries().module, nullptr);
    EXPECT_EQ(DeviceQueries().IsAccessOK, nullptr);
    EXPECT_FALSE(DeviceLibraryLoaded());
}

// Binding twice and unbinding once must leave the library unloaded. So the second bind must take
// no further load reference, and bound must still hold every query.
TEST_F(BindingTest, TheDeviceLibraryIsBoundOnce) {
    LoadCarrier(DriverDir() + "/QDDEVPRC.DLL");
    BindDeviceLibrary(carrier);
    BindDeviceLibrary(carrier);
    const DeviceLibrary& bound = DeviceQueries();
    EXPECT_TRUE(bound.IsAccessOK && bound.IsModelOK && bound.OptionRequest && bound.MrkSupRequest &&
                bound.OverlayRequest && bound.FreeOverlayInfo && bound.ProfileRequest &&
                bound.FreeProfileInfo);
    UnbindDeviceLibrary();
    EXPECT_FALSE(DeviceLibraryLoaded()) << "one load, one release";
}

// With no QDDEVPRC.DLL beside the carrier, the module and every query stay null.
TEST_F(BindingTest, NoDeviceLibraryBindsNothing) {
    LoadCarrier("");
    BindDeviceLibrary(carrier);
    EXPECT_EQ(DeviceQueries().module, nullptr);
    EXPECT_EQ(DeviceQueries().IsAccessOK, nullptr);
}

// A carrier folder with no capability file leaves the template byte-equal to the built-in settings
// and keeps the 36 built-in paper rows.
TEST_F(BindingTest, WithoutACapabilityFileNothingChanges) {
    LoadCarrier("");
    LoadDevCapBin(carrier, nullptr);
    EXPECT_EQ(memcmp(&DocSettingsTemplate, &BuiltInDocSettings, sizeof(DocSettings)), 0);
    EXPECT_EQ(PaperTable.Count(), 36u);
}

} // namespace
