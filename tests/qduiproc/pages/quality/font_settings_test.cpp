// The font settings dialog as the Quality page opens it: the download formats, the
// substitution box, the driver's TrueType items, the substitution area cut off, Cancel,
// Default and OK without a format.
#include "page_fixture.h"

#include "pages/page_procedures.h"

#include <common/doc_settings_defaults.h>
#include <common/picture_library_ids.h>
#include <common/quality_dialog_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

namespace qdtest {
namespace {

// Passed through MAKEINTRESOURCEW as item 0's name, so that item carries a resource id rather than
// a string.
constexpr WORD kDownloadItemName = 459;

// Returns the window in screen coordinates, so the dialog and its controls can be compared on one
// axis; if GetWindowRect fails, the zeroed rectangle is returned.
RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Gives the host two hidden driver items that share one four-parameter option type: item 0, read
// by DriverSelections(0) for the download format, and item 1 with DMPUB_TTOPTION, read by
// DriverSelections(1) for substitution.
class FontSettingsTest : public PageTest {
protected:
    // The record is reset to defaults after the base setup. Each item stores a pointer to the
    // fixture's type, which points at params, so both must live as long as the host's items.
    void SetUp() override {
        PageTest::SetUp();
        InitDocSettingsDefaults(&host.settings);
        for (OPTPARAM& param : params)
            param.cbSize = sizeof param;
        type.cbSize = sizeof type;
        type.Count = 4;
        type.pOptParam = params;
        host.SetDriverItems({Item(0, MAKEINTRESOURCEW(kDownloadItemName)),
                             Item(DMPUB_TTOPTION, const_cast<LPWSTR>(u"TrueType Font"))});
    }

    // Builds a level-1 item hidden by OPTIF_HIDE and tied to the shared option type. Only the name
    // pointer is stored, so the name must outlive the item.
    OPTITEM Item(BYTE dmPubId, LPWSTR name) {
        OPTITEM item{};
        item.cbSize = sizeof item;
        item.Level = 1;
        item.Flags = OPTIF_HIDE;
        item.pName = name;
        item.pOptType = &type;
        item.DMPubID = dmPubId;
        return item;
    }

    // The selections the driver took for the item, in order.
    std::vector<LONG> DriverSelections(size_t item) const {
        std::vector<LONG> selections;
        for (const RecordingDriver::Update& update : host.driver.updates)
            if (update.item == &host.items[item])
                selections.push_back(update.selection);
        return selections;
    }

    // Opens the Quality page, clicks its font button and plays the person in the dialog;
    // answers the page.
    HWND RunDialog(const std::function<void(HWND)>& person) {
        // PSN_SETACTIVE loads the record into the page before the font button is clicked.
        HWND page = OpenPage(IDD_QUALITY, Prc_DocQualityProc);
        Notify(page, PSN_SETACTIVE);
        bool opened = false;
        // The handler must be registered before the click, because the dialog runs and ends inside
        // the click; opened shows that this template was the one shown.
        qd::OnModalDialog(IDD_QDIMG_FONT_SETTINGS, [&](HWND dialog) {
            opened = true;
            person(dialog);
        });
        qd::Click(Control(page, IDC_FONT_SETTING));
        EXPECT_TRUE(opened);
        // Failures raised during the modal run are collected and checked only once the click has
        // returned.
        EXPECT_TRUE(qd::ModalFailures().empty());
        return page;
    }

    OPTPARAM params[4] = {};
    OPTTYPE type{};
};

bool Checked(HWND dialog) {
    return IsDlgButtonChecked(dialog, IDC_FS_SUBSTITUTE) == BST_CHECKED;
}

// FontDownload 3 selects the fourth list entry. FontSubstitute 1 leaves the box unchecked, so the
// box shows the inverse of the record.
TEST_F(FontSettingsTest, TheDialogShowsTheFormatsAndCutsOffTheSubstitutionArea) {
    host.settings.FontDownload = 3;
    host.settings.FontSubstitute = 1;
    RunDialog([&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_FS_DOWNLOAD);
        ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 4);
        WCHAR name[64] = {};
        SendMessageW(list, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(name));
        EXPECT_EQ(std::u16string(name), u"Native TrueType");
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 3);
        EXPECT_FALSE(Checked(dialog)) << "1: TrueType fonts are downloaded";

        HWND group = GetDlgItem(dialog, IDC_FS_TABLE_GROUP);
        for (int id : {IDC_FS_TABLE_GROUP, IDC_FS_PAIRS, IDC_FS_TRUETYPE, IDC_FS_PRINTER})
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
        // The line moves up to the hidden group's top and OK ends up above the group's bottom, so
        // the dialog shrinks by the hidden area instead of leaving it blank.
        EXPECT_EQ(ScreenRect(GetDlgItem(dialog, IDC_FS_LINE)).top, ScreenRect(group).top);
        EXPECT_LT(ScreenRect(GetDlgItem(dialog, IDOK)).top, ScreenRect(group).bottom);
        EXPECT_LT(ScreenRect(dialog).bottom, ScreenRect(group).bottom) << "the dialog is shorter";
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
}

// Each case starts FontSubstitute opposite to the wanted box state, because the one click inverts
// it. For {3, true}: the record starts at 1, the click checks the box and stores 0, and the
// TrueType item receives 0 only on OK.
TEST_F(FontSettingsTest, ChoicesReachTheRecordAndTheDriversItemsOnOk) {
    struct Case {
        int format;      // the list position chosen
        bool substitute; // the box after the clicks
    };
    for (Case c : {Case{1, false}, Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.format);
        // Updates from the previous case are cleared so each case's per-item lists start empty.
        host.driver.updates.clear();
        host.settings.FontSubstitute = c.substitute ? 1 : 0; // the click turns it round
        HWND page = RunDialog([&](HWND dialog) {
            qd::ChooseItem(GetDlgItem(dialog, IDC_FS_DOWNLOAD), c.format);
            EXPECT_EQ(host.settings.FontDownload, c.format);
            EXPECT_EQ(DriverSelections(0), std::vector<LONG>{c.format}) << "at once";
            qd::Click(GetDlgItem(dialog, IDC_FS_SUBSTITUTE));
            EXPECT_EQ(Checked(dialog), c.substitute);
            EXPECT_EQ(host.settings.FontSubstitute, c.substitute ? 0 : 1);
            EXPECT_TRUE(DriverSelections(1).empty()) << "the TrueType option waits for OK";
            qd::Click(GetDlgItem(dialog, IDOK));
        });
        EXPECT_EQ(host.settings.FontSubstitute, c.substitute ? 0 : 1);
        // Item 0 gets the format once on choosing and again on OK, e.g. {1, 1} in the first case;
        // item 1 is updated only on OK.
        EXPECT_EQ(DriverSelections(0), (std::vector<LONG>{c.format, c.format}));
        EXPECT_EQ(DriverSelections(1), std::vector<LONG>{c.substitute ? 0 : 1});
        // One change is reported for the whole dialog, not one per control.
        EXPECT_EQ(ChangeCount(page), 1);
        DestroyWindow(page);
    }
}

// Cancel must undo both the list choice, which had already reached the record, and the box click,
// and must report no change to the sheet.
TEST_F(FontSettingsTest, CancelPutsTheRecordBack) {
    host.settings.FontDownload = 1;
    host.settings.FontSubstitute = 0;
    HWND page = RunDialog([&](HWND dialog) {
        qd::ChooseItem(GetDlgItem(dialog, IDC_FS_DOWNLOAD), 2);
        qd::Click(GetDlgItem(dialog, IDC_FS_SUBSTITUTE));
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(host.settings.FontDownload, 1);
    EXPECT_EQ(host.settings.FontSubstitute, 0);
    EXPECT_EQ(ChangeCount(page), 0);
}

// Fills pair 0 with other names, font id and name sum and cuts Count to 1. Default must then
// restore the whole table byte for byte, so a reset of only the names or only Count would fail.
TEST_F(FontSettingsTest, DefaultPutsBackTheChoicesAndWholeSubstitutionPairs) {
    DocSettings defaults{};
    InitDocSettingsDefaults(&defaults);
    // The default table must hold at least one pair for this test to check.
    ASSERT_GT(uint16_t{defaults.FontTable.Count}, 0);
    host.settings.FontDownload = 2;
    // Set opposite to the default so that Default visibly flips the box.
    host.settings.FontSubstitute = defaults.FontSubstitute ? 0 : 1;
    FontSubstitutionTable& table = host.settings.FontTable;
    std::strcpy(table.TrueTypeNames[0], "Mine");
    std::strcpy(table.DeviceNames[0], "Theirs");
    table.DeviceFontIds[0] = 77;
    table.NameSums[0] = 1234;
    table.Count = 1;
    RunDialog([&](HWND dialog) {
        qd::Click(GetDlgItem(dialog, IDC_FS_DEFAULT));
        // Default selects list position 0, which matches the FontDownload of 0 checked after OK.
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FS_DOWNLOAD, CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(Checked(dialog), defaults.FontSubstitute == 0);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(host.settings.FontDownload, 0);
    EXPECT_EQ(host.settings.FontSubstitute, defaults.FontSubstitute);
    EXPECT_EQ(std::memcmp(&table, &defaults.FontTable, sizeof table), 0)
        << "names, printer font ids, name sums and count together";
}

// 9 lies beyond the four list positions, so nothing is selected (CB_ERR). OK then keeps the
// record's value and sends nothing for item 0, yet still counts as one change.
TEST_F(FontSettingsTest, OkWithoutAFormatKeepsTheRecordsFormat) {
    host.settings.FontDownload = 9;
    HWND page = RunDialog([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FS_DOWNLOAD, CB_GETCURSEL, 0, 0), CB_ERR);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(host.settings.FontDownload, 9);
    EXPECT_TRUE(DriverSelections(0).empty());
    EXPECT_EQ(ChangeCount(page), 1) << "the dialog still ends with OK";
}

} // namespace
} // namespace qdtest
