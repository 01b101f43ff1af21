// The Configure page played by a person: the option lines with their values, choosing a value
// and the kits an output option leaves room for, the driver's installable-option items and
// the apply, and the device behind the port (snmpd plays it) read with Refresh.
#include "printer_page_fixture.h"

#include "pages/general_messages.h"
#include "pages/page_procedures.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <qd/user_control.h>
#include <snmp_devices.h>

#include <cstring>
#include <optional>
#include <vector>

namespace qdtest {
namespace {

// The lines of the T610 file's option list.
enum Line { kModel, kMemory, kHardDisk, kInput, kOutput, kPunch, kMailBin, kSaddle, kDuplex };

// Open builds the Configure page with Prc_PrnDeviceOptionProc. Lines is the list box of option
// lines and Values is the combo of the chosen line's values. The helpers choose items through
// qd::ChooseItem, so the page gets the same notifications a person's choice would send.
class ConfigurePageTest : public PrinterPageTest {
protected:
    HWND Open() { return OpenPrinterPage(IDD_CONFIGURE, Prc_PrnDeviceOptionProc); }
    static HWND Lines(HWND page) { return Control(page, IDC_DEVICE_OPTION_LIST); }
    static HWND Values(HWND page) { return Control(page, IDC_OPTION_SETTING); }

    // Reads one list line into a 128-character buffer. A line holds the option name and its value
    // separated by a tab, as in "Model\tT610P".
    static std::u16string LineText(HWND page, int line) {
        WCHAR text[128] = {};
        SendMessageW(Lines(page), LB_GETTEXT, static_cast<WPARAM>(line),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The values offered for the line, and the one selected (-1 none).
    static std::vector<std::u16string> ValuesOf(HWND page, int line, int* selected = nullptr) {
        // The line is selected first so that the values combo holds that line's values when it is
        // read.
        qd::ChooseItem(Lines(page), line);
        std::vector<std::u16string> values = qd::ComboItemTexts(Values(page));
        if (selected)
            *selected = static_cast<int>(SendMessageW(Values(page), CB_GETCURSEL, 0, 0));
        return values;
    }
    static void Choose(HWND page, int line, int value) {
        qd::ChooseItem(Lines(page), line);
        qd::ChooseItem(Values(page), value);
    }
};

TEST_F(ConfigurePageTest, EachOptionShowsItsInstalledValue) {
    // PrnModel 3 is index 3 of the five models, T610P. The model line shows it and the combo
    // selects it.
    Options().PrnModel = 3;
    Options().OpMemory = 256;
    Options().OpHDD = 1;
    HWND page = Open();
    // Nine lines, one for each entry of the Line enum from kModel to kDuplex.
    EXPECT_EQ(SendMessageW(Lines(page), LB_GETCOUNT, 0, 0), 9) << "punch holes has no list";
    EXPECT_EQ(LineText(page, kModel), u"Model\tT610P");
    EXPECT_EQ(LineText(page, kMemory), u"Printer Memory\t256 MB");
    EXPECT_EQ(LineText(page, kHardDisk), u"Hard Disk\tInstalled");
    EXPECT_EQ(SendMessageW(Lines(page), LB_GETCURSEL, 0, 0), kModel);
    int selected = -1;
    EXPECT_EQ(ValuesOf(page, kModel, &selected),
              (std::vector<std::u16string>{u"T840", u"T840P", u"T610", u"T610P", u"T720"}));
    EXPECT_EQ(selected, 3);
    // Opening the page also sets OutTrayClass, which is checked here as 2.
    EXPECT_EQ(Options().OutTrayClass, 2) << "the class of the file's six output options";
}

TEST_F(ConfigurePageTest, AnOutputOptionWithoutRoomForKitsClearsThem) {
    // The test starts from output 4 with punch and mail-bin kits installed. Choosing output value
    // 1 sets OpOutTray to 1, clears both kits, turns the punch line's text to "None", and counts
    // at least one change.
    Options().OpOutTray = 4;
    Options().OpPunchKit = 1;
    Options().OpMailBinKit = 1;
    HWND page = Open();
    Choose(page, kOutput, 1);
    EXPECT_EQ(Options().OpOutTray, 1);
    EXPECT_EQ(Options().OpPunchKit, 0);
    EXPECT_EQ(Options().OpMailBinKit, 0);
    EXPECT_EQ(LineText(page, kOutput), u"Output Unit\tFinisher X0 (Staple)");
    EXPECT_EQ(LineText(page, kPunch), u"Punch Kit\tNone");
    EXPECT_GE(ChangeCount(page), 1);
}

TEST_F(ConfigurePageTest, AKitIsOfferedOnlyWhereTheOutputAndTheOtherKitLeaveRoom) {
    struct Case {
        uint16_t output, mailBin, saddle;
        int line;
        size_t offered;
    };
    // Each case gives the output, mail-bin and saddle values before opening, the line examined,
    // and how many values that line offers. With output 4 and a mail-bin kit, the saddle line
    // offers one value, its none option at index 0. With neither kit it offers two.
    const Case cases[] = {
        {4, 1, 0, kSaddle, 1}, {4, 0, 1, kMailBin, 1}, {4, 0, 0, kSaddle, 2},
        {3, 0, 0, kSaddle, 1}, {3, 0, 0, kPunch, 2},   {2, 0, 0, kPunch, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output << c.mailBin << c.saddle << " " << c.line);
        Options().OpOutTray = c.output;
        Options().OpMailBinKit = c.mailBin;
        Options().OpSaddleKit = c.saddle;
        HWND page = Open();
        int selected = -1;
        EXPECT_EQ(ValuesOf(page, c.line, &selected).size(), c.offered);
        if (c.offered == 1) {
            EXPECT_EQ(selected, 0) << "the kit's none option";
        }
        // Every case opens its own page, so the previous page is destroyed before the next options
        // are set.
        DestroyWindow(page);
    }
}

TEST_F(ConfigurePageTest, LeavingPushesTheOptionsToTheDriverAndApplyWritesTheMemory) {
    // There are two driver items: the model item at level 2 named "PrnModel", and a memory item
    // whose pName carries the integer 400 in place of a string pointer, with Sel 12582.
    OPTITEM model{};
    model.Level = 2;
    model.pName = const_cast<LPWSTR>(u"PrnModel");
    OPTITEM memory{};
    memory.pName = reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(400));
    memory.Sel = 12582;
    host.SetDriverItems({model, memory});
    HWND page = Open();
    Choose(page, kModel, 4);
    // Leaving the page returns 0 and pushes the chosen model 4 to the driver as an update of
    // host.items[0] in OEMCUIP_PRNPROP mode.
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);
    ASSERT_FALSE(host.driver.updates.empty());
    EXPECT_EQ(host.driver.updates[0].item, &host.items[0]);
    EXPECT_EQ(host.driver.updates[0].selection, 4);
    EXPECT_EQ(host.driver.updates[0].mode, DWORD(OEMCUIP_PRNPROP));

    // Apply reaches the host exactly once, with a pointer to the device's own installed options.
    // It also writes the memory item's Sel, 12582, as the printer's FreeMem value.
    Notify(page, PSN_APPLY);
    ASSERT_EQ(host.applies.size(), 1u);
    EXPECT_EQ(host.applies[0].pages.InstalledOptions, &host.device.InstalledOptions);
    DWORD value = 0, type = 0, needed = 0;
    EXPECT_EQ(GetPrinterDataW(printer->handle(), const_cast<LPWSTR>(u"FreeMem"), &type,
                              reinterpret_cast<BYTE*>(&value), sizeof value, &needed),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(value, 12582u);
}

TEST_F(ConfigurePageTest, TheDeviceButtonsNeedAnAddressAndAnAnsweringDevice) {
    HWND page = Open();
    // With no device address at the port, both device buttons start disabled.
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_REFRESH)));
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_WEB_PAGE)));
    DestroyWindow(page);

    // Nothing answers at this loopback address. The web-page button needs only the address, while
    // Refresh also needs a device that answers.
    std::string address = OwnLoopbackAddress(0);
    PlaceDeviceAt(address);
    page = Open();
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_REFRESH))) << "nothing answers there";
    ASSERT_TRUE(IsWindowEnabled(Control(page, IDC_WEB_PAGE)));
    qd::Click(Control(page, IDC_WEB_PAGE));
    auto shell = qd::ShellRequests();
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0].operation, u"open");
    EXPECT_EQ(shell[0].file, u"http://" + qd::ToUtf16(address) + u"/");
    // Leaving clears the held device address, so the port is read again on the next activation.
    Notify(page, PSN_KILLACTIVE);
    EXPECT_EQ(host.device.WorkArea.DeviceAddress[0], 0) << "each visit asks the port again";

    PlaceDeviceAt("fe80::6");
    Notify(page, PSN_SETACTIVE);
    qd::Click(Control(page, IDC_WEB_PAGE));
    ASSERT_EQ(qd::ShellRequests().size(), 2u);
    EXPECT_EQ(qd::ShellRequests()[1].file, u"http://[fe80::6]/");
}

TEST_F(ConfigurePageTest, RefreshTakesTheDevicesOptionsButNeverItsMemory) {
    std::string address = OwnLoopbackAddress(1);
    // The agent serves kFullDevice here. Refresh copies the device's options into the installed
    // options but keeps the OpMemory of 256 set below. It counts exactly one change and shows no
    // message box.
    SnmpAgent agent(address, kFullDevice);
    PlaceDeviceAt(address);
    Options().OpMemory = 256;
    HWND page = Open();
    ASSERT_TRUE(IsWindowEnabled(Control(page, IDC_REFRESH)));
    qd::Click(Control(page, IDC_REFRESH));
    EXPECT_EQ(Options().PrnModel, 3);
    EXPECT_EQ(Options().OpInTray, 2);
    EXPECT_EQ(Options().OpOutTray, 3);
    EXPECT_EQ(Options().OpPunchKit, 1);
    EXPECT_EQ(Options().OpMailBinKit, 1);
    EXPECT_EQ(Options().OpSaddleKit, 0);
    EXPECT_EQ(Options().OpDuplex, 0);
    EXPECT_EQ(Options().OpHDD, 1);
    EXPECT_EQ(Options().OpMemory, 256);
    EXPECT_EQ(ChangeCount(page), 1);
    EXPECT_EQ(LineText(page, kModel), u"Model\tT610P");
    EXPECT_TRUE(qd::MessageBoxesShown().empty());
}

TEST_F(ConfigurePageTest, RefreshTakesPunchHolesOnlyFromTheirBits) {
    struct Case {
        const char* what;
        std::optional<int> answer;
        uint16_t bits; // after the refresh; the page starts with three holes only
    };
    std::string address = OwnLoopbackAddress(3);
    PlaceDeviceAt(address);
    // Each case gives the agent's punch-hole answer and the PunchHoleBits expected after Refresh,
    // starting from bits 2. Bit 0 stands for two holes, bit 1 for three and bit 2 for four. An
    // answer of 0x50 leaves bits 5 (two and four holes). A plain count, an error value or a
    // missing object keeps the starting 2.
    for (const Case& c : {
             Case{"two and four holes", 0x50, 5},
             Case{"bits beside a count", 0x13, 1},
             Case{"a plain count", 4, 2},
             Case{"an error value", -1, 2},
             Case{"another error value", -2, 2},
             Case{"no punch-hole object", std::nullopt, 2},
         }) {
        SCOPED_TRACE(c.what);
        SnmpAgent agent(address, FullDeviceWithPunchHoles(c.answer));
        Options().PunchHoleBits = 2;
        Options().OptPunchHole2 = 0;
        Options().OptPunchHole3 = 1;
        Options().OptPunchHole4 = 0;
        HWND page = Open();
        qd::Click(Control(page, IDC_REFRESH));
        // The punch kit is installed after Refresh in every case, whatever the holes.
        EXPECT_EQ(Options().OpPunchKit, 1);
        EXPECT_EQ(Options().PunchHoleBits, c.bits);
        EXPECT_EQ(Options().OptPunchHole2, c.bits & 1);
        EXPECT_EQ(Options().OptPunchHole3, (c.bits >> 1) & 1);
        EXPECT_EQ(Options().OptPunchHole4, (c.bits >> 2) & 1);
        DestroyWindow(page);
    }
}

TEST_F(ConfigurePageTest, RefreshOfAnotherModelSaysSoAndChangesNothing) {
    std::string address = OwnLoopbackAddress(2);
    SnmpAgent agent(address, kBareDevice);
    PlaceDeviceAt(address);
    // A snapshot of all installed options, compared byte for byte after Refresh. kBareDevice is
    // taken as another model: exactly one message box with GeneralMessage(5) appears and no change
    // is counted.
    DeviceOptions before = Options();
    HWND page = Open();
    qd::Click(Control(page, IDC_REFRESH));
    auto boxes = qd::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::u16string(GeneralMessage(5)));
    EXPECT_EQ(std::memcmp(&before, &Options(), sizeof before), 0);
    EXPECT_EQ(ChangeCount(page), 0);
}

TEST_F(ConfigurePageTest, WithoutTheRightToChangeThemTheValuesStayFixed) {
    // Without permission, even on an old system, the values combo and Refresh are disabled and no
    // warning box is shown.
    host.sheet.dwFlags = DM_NOPERMISSION;
    qd::SetOsVersion(qd::WindowsNT4());
    HWND page = Open();
    EXPECT_FALSE(IsWindowEnabled(Values(page)));
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_REFRESH)));
    EXPECT_TRUE(qd::MessageBoxesShown().empty()) << "the old-system notice is for who may edit";
}

TEST_F(ConfigurePageTest, AnOldSystemWarnsWhoMayEditEachTimeThePageIsMade) {
    qd::SetOsVersion(qd::WindowsNT4());
    // The warning appears each time a page is created: two pages give two boxes, the second with
    // GeneralMessage(4) and a warning icon.
    DestroyWindow(Open());
    Open();
    auto boxes = qd::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, std::u16string(GeneralMessage(4)));
    EXPECT_EQ(boxes[1].type & MB_ICONWARNING, UINT(MB_ICONWARNING));
}

} // namespace
} // namespace qdtest
