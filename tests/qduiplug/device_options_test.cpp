// The installed options the printer pages receive: the driver's installable-option settings
// translated by exact keywords, and the Settings page's two printer data values.
#include "ui_plugin_fixture.h"

#include <qd/user_control.h>

#include <gmock/gmock.h>
#include <prsht.h>

namespace {

using namespace qdtest;

class DeviceOptionsTest : public UiPluginTest {
protected:
    void SetUp() override {
        UiPluginTest::SetUp();
        UsePageProcedures();
    }

    // The options the Configure page of a printer sheet receives.
    DeviceOptions ConfigureOptions(qdhost::InstallableOptions options) {
        // Each call releases the driver and loads it again with the given installable options, so
        // no case sees another case's options.
        driver.reset();
        Load(std::move(options));
        DeviceOptions seen = {};
        // The callback runs once the sheet exists. It selects page 1, finds that page's window and
        // reads the context stored in DWLP_USER. It copies the installed options, then presses
        // Cancel so the sheet closes.
        qd::OnPropertySheet([&](HWND sheet) {
            qd::ChooseSheetPage(sheet, 1);
            HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_INDEXTOHWND, 1, 0));
            auto* context =
                reinterpret_cast<DevicePageContext*>(GetWindowLongPtrW(page, DWLP_USER));
            // If the page has no context, the zeroed result is returned.
            if (context)
                seen = context->InstalledOptions;
            SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        });
        // The call returns only after the callback has cancelled the sheet, so the copied options
        // are then complete.
        driver->PrinterSheet();
        return seen;
    }
};

struct OptionCase {
    const char* feature;
    const char* option;
    // A pointer to member chooses which option field the case checks.
    uint16_t DeviceOptions::*field;
    uint16_t value;
};

TEST_F(DeviceOptionsTest, DriverKeywordsAreComparedWholeAndCaseSensitively) {
    const OptionCase cases[] = {
        {"PrnModel", "T610", &DeviceOptions::PrnModel, 0},
        {"PrnModel", "T610P", &DeviceOptions::PrnModel, 1},
        {"PrnModel", "T735P", &DeviceOptions::PrnModel, 1},
        {"PrnModel", "T720", &DeviceOptions::PrnModel, 2},
        {"PaperSources", "RK250", &DeviceOptions::OpInTray, 2},
        {"PaperSources", "RK2", &DeviceOptions::OpInTray, 0},
        {"Finisher", "WX319CB", &DeviceOptions::OpOutTray, 4},
        {"Finisher", "YR902CB", &DeviceOptions::OpOutTray, 5},
        {"Finisher", "WX319", &DeviceOptions::OpOutTray, 1},
        {"Finisher", "None", &DeviceOptions::OpOutTray, 0},
        {"PunchUnit", "Installed", &DeviceOptions::OpPunchKit, 1},
        {"MailBinKit", "True", &DeviceOptions::OpMailBinKit, 1},
        {"MailBinKit", "true", &DeviceOptions::OpMailBinKit, 0},
        {"SaddleKit", "True", &DeviceOptions::OpSaddleKit, 1},
        {"HardDisk", "True", &DeviceOptions::OpHDD, 1},
        {"HardDisk", "TRUE", &DeviceOptions::OpHDD, 0},
        {"OptionalDuplexer", "None", &DeviceOptions::OpDuplex, 0},
        {"OptionalDuplexer", "none", &DeviceOptions::OpDuplex, 1},
        {"Finisher", "AKeywordOfTwentyChars", &DeviceOptions::OpOutTray, 0},
    };
    // Unary + turns the uint16_t into an int, so the value is compared and printed as a number.
    // Keywords must match whole and in their exact case. "RK2" is not "RK250", so it gives 0.
    // "true" and "TRUE" give 0. "none" is not "None", so it counts as a duplexer (1).
    for (const OptionCase& c : cases)
        EXPECT_EQ(+(ConfigureOptions({{c.feature, c.option}}).*c.field), c.value)
            << c.feature << " " << c.option;
}

TEST_F(DeviceOptionsTest, PunchHolesAreANumberOfBits) {
    // "6" is the bit pattern 110: bit 0 gives OptPunchHole2 (0), bit 1 gives OptPunchHole3 (1) and
    // bit 2 gives OptPunchHole4 (1).
    DeviceOptions six = ConfigureOptions({{"PunchHole", "6"}});
    EXPECT_EQ(+six.PunchHoleBits, 6);
    EXPECT_EQ(+six.OptPunchHole2, 0);
    EXPECT_EQ(+six.OptPunchHole3, 1);
    EXPECT_EQ(+six.OptPunchHole4, 1);
    // "None" sets no bits, so all three hole options are 0.
    DeviceOptions none = ConfigureOptions({{"PunchHole", "None"}});
    EXPECT_EQ(+none.PunchHoleBits, 0);
    EXPECT_EQ(none.OptPunchHole2 + none.OptPunchHole3 + none.OptPunchHole4, 0);
}

TEST_F(DeviceOptionsTest, SettingsPageValuesComeFromThePrinterWhenItHasThem) {
    DeviceOptions without = ConfigureOptions({});
    EXPECT_EQ(+without.DisplayConstMsg, 0) << "the context starts zeroed";
    EXPECT_EQ(+without.OpMemory, 0);
    // The two-byte REG_BINARY values hold 1. The next ConfigureOptions reloads the driver, and
    // that load reads them.
    SetValue(u"AutoFitMsg", REG_BINARY, {1, 0});
    SetValue(u"UseServerPaper", REG_BINARY, {1, 0});
    DeviceOptions with = ConfigureOptions({});
    EXPECT_EQ(+with.DisplayConstMsg, 1);
    EXPECT_EQ(+with.UseServerForm, 1);
}

} // namespace
