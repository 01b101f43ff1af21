// The Basics page: its lists and controls from the record, each change into the record, the
// driver's items and the public DEVMODE, refused changes, validation on leaving, Default,
// apply and the paper list's life.
#include "basics_fixture.h"

#include "pages/current_paper_list.h"
#include "settings/option_tables.h"

#include <common/picture_library_ids.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

namespace qdtest {
namespace {

// Answers the id of the first row whose keyword matches, searching the tray table before the media
// table, or -1 when neither holds it.
int32_t RowId(const char* keyword) {
    for (const auto* table : {&TrayTable}) {
        for (size_t i = 0; i < table->Count(); ++i)
            if (std::string(table->rows[i].keyword) == keyword)
                return table->rows[i].id;
    }
    for (size_t i = 0; i < MediaTable.Count(); ++i)
        if (std::string(MediaTable.rows[i].keyword) == keyword)
            return MediaTable.rows[i].id;
    return -1;
}

TEST_F(BasicsPageTest, ListsComeFromTheTablesAndShowTheRecord) {
    // The record is written before Open because the page reads it when it opens.
    host.settings.InTray = static_cast<int16_t>(RowId("InTray2"));
    host.settings.Copies = 3;
    // Zoom 0 is the manual mode the check below expects: the zoom edit is enabled and shows
    // ZoomNum.
    host.settings.Zoom = 0;
    host.settings.ZoomNum = 150;
    host.settings.Orientation = kOrientationLandscape;
    HWND page = Open();
    EXPECT_EQ(SendDlgItemMessageW(page, IDC_IN_TRAY, CB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(TrayTable.Count()));
    EXPECT_EQ(SelectedData(page, IDC_IN_TRAY), RowId("InTray2"));
    EXPECT_EQ(SendDlgItemMessageW(page, IDC_STORE_JOB, CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(ItemText(page, IDC_STORE_JOB, 1), u"Secured Job");
    EXPECT_EQ(SelectedData(page, IDC_PAPER_SIZE), +host.settings.PaperSize);
    EXPECT_EQ(EditText(page, IDC_COPIES), u"3");
    EXPECT_EQ(EditText(page, IDC_ZOOM), u"150");
    EXPECT_TRUE(IsWindowEnabled(Control(page, IDC_ZOOM))) << "manual zoom";
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_LANDSCAPE), BST_CHECKED);
    EXPECT_EQ(ChangeCount(page), 0) << "showing the record changes nothing";
}

TEST_F(BasicsPageTest, UserDefinedPaperClosesThePaperList) {
    HWND page = Open();
    LRESULT count = SendDlgItemMessageW(page, IDC_PAPER_SIZE, CB_GETCOUNT, 0, 0);
    ASSERT_GT(count, 1);
    EXPECT_EQ(SendDlgItemMessageW(page, IDC_PAPER_SIZE, CB_GETITEMDATA, count - 1, 0), kPaperUser);
    // IndexOfData answers the first match, so finding User at the last index too proves it is
    // listed just once.
    EXPECT_EQ(IndexOfData(page, IDC_PAPER_SIZE, kPaperUser), count - 1) << "only once";
}

TEST_F(BasicsPageTest, ChoicesReachTheRecordTheDriverAndTheDevmode) {
    HWND page = Open();
    int32_t bypass = RowId("InTrayManual");
    // Each choice is checked in the record, in the public DEVMODE and, where the driver has an
    // item, in the driver's last update.
    ASSERT_TRUE(Choose(page, IDC_IN_TRAY, bypass));
    EXPECT_EQ(+host.settings.InTray, bypass);
    EXPECT_EQ(host.devmode.dmDefaultSource, bypass);

    int32_t ohp = RowId("OHP");
    ASSERT_TRUE(Choose(page, IDC_PAPER_TYPE, ohp));
    EXPECT_EQ(+host.settings.PaperType, ohp);
    EXPECT_EQ(host.devmode.dmMediaType, static_cast<DWORD>(ohp));
    // OHP is index 1 in the driver's media list Plain, OHP, Thick1 built in SetUp.
    EXPECT_EQ(LastDriverSelection(kMedia), 1) << "the driver's media item by the keyword";

    ASSERT_TRUE(qd::Click(Control(page, IDC_LANDSCAPE)));
    EXPECT_EQ(+host.settings.Orientation, kOrientationLandscape);
    EXPECT_EQ(LastDriverSelection(kOrientation), 1);

    uint8_t collate = host.settings.Collate;
    ASSERT_TRUE(qd::Click(Control(page, IDC_COLLATE)));
    // The expected value is taken from the starting one, since a click toggles collation.
    EXPECT_EQ(+host.settings.Collate, collate ? 0 : 1);
    // Four changes, one for each control touched above.
    EXPECT_EQ(ChangeCount(page), 4);
}

TEST_F(BasicsPageTest, RefusedChangesPutTheOldValueBack) {
    UseRules(R"([{"kind": "conflict", "target": {"feature": "InTray", "option": "InTrayManual"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]},
                 {"kind": "conflict", "target": {"feature": "PaperType", "option": "OHP"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]}])");
    // Collation on meets the condition of both rules, so both choices below are refused.
    host.settings.Collate = 1;
    HWND page = Open();
    int16_t tray = host.settings.InTray;
    int16_t media = host.settings.PaperType;
    ASSERT_TRUE(Choose(page, IDC_IN_TRAY, RowId("InTrayManual")));
    EXPECT_EQ(+host.settings.InTray, tray);
    EXPECT_EQ(SelectedData(page, IDC_IN_TRAY), tray);
    EXPECT_EQ(ChangeCount(page), 1) << "a refused tray still marks the page changed";
    ASSERT_TRUE(Choose(page, IDC_PAPER_TYPE, RowId("OHP")));
    EXPECT_EQ(+host.settings.PaperType, media);
    EXPECT_EQ(SelectedData(page, IDC_PAPER_TYPE), media);
    EXPECT_EQ(ChangeCount(page), 1) << "a refused media type does not";
    // Each refused choice shows one message box.
    EXPECT_EQ(qd::MessageBoxesShown().size(), 2u);
}

TEST_F(BasicsPageTest, LeavingThePageCorrectsZoomAndCopies) {
    struct Case {
        const char16_t* zoom;
        const char16_t* copies;
        int16_t zoomNum;
        uint16_t copiesCount;
    };
    // Each case gives the text left in the edits and the values stored after leaving. An empty
    // zoom falls back to 100 and unreadable copies to 1. Zoom 0 and 999 become 25 and 400, and 0
    // and 12000 copies become 1 and 9999.
    const Case cases[] = {
        {u"", u"abc", 100, 1},
        {u"0", u"0", 25, 1},
        {u"999", u"12000", 400, 9999},
        {u"250", u"7", 250, 7},
    };
    for (const Case& c : cases) {
        // Manual zoom keeps the zoom edit in play for each case.
        host.settings.Zoom = 0;
        HWND page = Open();
        // Set as a program would: the edits' length limits keep a person from typing some.
        SetDlgItemTextW(page, IDC_ZOOM, c.zoom);
        SetDlgItemTextW(page, IDC_COPIES, c.copies);
        EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0) << "corrected values may leave";
        EXPECT_EQ(+host.settings.ZoomNum, c.zoomNum);
        EXPECT_EQ(uint16_t{host.settings.Copies}, c.copiesCount);
        EXPECT_EQ(host.devmode.dmCopies, static_cast<short>(c.copiesCount));
        DestroyWindow(page);
    }
}

TEST_F(BasicsPageTest, LeftEditsShowTheDefaultOrTheNearerBound) {
    host.settings.Zoom = 0;
    host.settings.Copies = 4;
    HWND page = Open();
    // Emptying copies by typing and then setting abc without typing leaves copies unreadable.
    // Typing into zoom then leaves copies, which then shows the default.
    ASSERT_TRUE(qd::TypeText(Control(page, IDC_COPIES), u""));
    SetDlgItemTextW(page, IDC_COPIES, u"abc");
    ASSERT_TRUE(qd::TypeText(Control(page, IDC_ZOOM), u"999"));
    EXPECT_EQ(EditText(page, IDC_COPIES), u"1") << "the default copies";
    EXPECT_EQ(uint16_t{host.settings.Copies}, 1);
    ASSERT_TRUE(qd::TypeText(Control(page, IDC_COPIES), u"2"));
    // Typing into copies in turn leaves zoom, and 999 shows as the nearer bound, 400.
    EXPECT_EQ(EditText(page, IDC_ZOOM), u"400");
    EXPECT_EQ(+host.settings.ZoomNum, 400);
}

TEST_F(BasicsPageTest, NoStoreJobMethodKeepsThePage) {
    HWND page = Open();
    SendDlgItemMessageW(page, IDC_STORE_JOB, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // With no store method selected, the page answers TRUE to PSN_KILLACTIVE, which keeps the
    // person on it.
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), TRUE);
}

TEST_F(BasicsPageTest, CopiesTurnTransparencyInterleaveOffWithoutCollation) {
    // Collation off with interleave on is the case in which a copies change turns interleave off.
    host.settings.Collate = 0;
    host.settings.OHP_Interleave = 1;
    HWND page = Open();
    ASSERT_TRUE(qd::TypeText(Control(page, IDC_COPIES), u"5"));
    EXPECT_EQ(uint16_t{host.settings.Copies}, 5);
    EXPECT_EQ(+host.settings.OHP_Interleave, 0);
    // The driver's copies item takes the count itself as its selection.
    EXPECT_EQ(LastDriverSelection(kCopies), 5);
    EXPECT_GE(ChangeCount(page), 1);
}

TEST_F(BasicsPageTest, AutomaticZoomWithTheOriginalSizeShowsOneHundred) {
    host.settings.Zoom = 0;
    host.settings.ZoomNum = 50;
    // The original output size is what makes automatic zoom show 100 here instead of the 50
    // stored.
    host.settings.OutPaperSize = kOutPaperOriginal;
    HWND page = Open();
    ASSERT_TRUE(qd::Click(Control(page, IDC_ZOOM_AUTO)));
    EXPECT_EQ(+host.settings.Zoom, 1);
    EXPECT_EQ(EditText(page, IDC_ZOOM), u"100");
    EXPECT_EQ(+host.settings.ZoomNum, 100);
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_ZOOM)));
}

TEST_F(BasicsPageTest, DefaultRestoresTheFieldsOrOnlyMovesTheFocus) {
    HWND page = Open();
    ASSERT_TRUE(qd::Click(Control(page, IDC_DEFAULT)));
    // Default on an unchanged record only moves the focus to its button.
    EXPECT_EQ(ChangeCount(page), 0) << "nothing to restore";
    EXPECT_EQ(GetFocus(), Control(page, IDC_DEFAULT));

    // The record as the fixture left it is taken as the defaults. The page is reopened after the
    // edits so that it shows them before Default is clicked.
    DocSettings defaults = host.settings;
    host.settings.Copies = 12;
    host.settings.Orientation = kOrientationLandscape;
    host.settings.InTray = static_cast<int16_t>(RowId("InTray3"));
    DestroyWindow(page);
    page = Open();
    ASSERT_TRUE(qd::Click(Control(page, IDC_DEFAULT)));
    EXPECT_EQ(uint16_t{host.settings.Copies}, uint16_t{defaults.Copies});
    EXPECT_EQ(+host.settings.Orientation, +defaults.Orientation);
    EXPECT_EQ(+host.settings.InTray, +defaults.InTray);
    EXPECT_EQ(EditText(page, IDC_COPIES), std::u16string(u"1"));
    EXPECT_EQ(SelectedData(page, IDC_IN_TRAY), +defaults.InTray);
    EXPECT_EQ(ChangeCount(page), 1);
    EXPECT_EQ(GetFocus(), Control(page, IDC_DEFAULT));
}

TEST_F(BasicsPageTest, ChoosingThePaperAlreadySetChecksNothing) {
    HWND page = Open();
    // The count of driver updates before the choice; choosing the paper already set must add none.
    size_t updates = host.driver.updates.size();
    ASSERT_TRUE(Choose(page, IDC_PAPER_SIZE, +host.settings.PaperSize));
    EXPECT_EQ(host.driver.updates.size(), updates);
    EXPECT_EQ(ChangeCount(page), 0);
}

TEST_F(BasicsPageTest, AnotherPaperReachesTheDriverAndTheGeometry) {
    HWND page = Open();
    // Scans for the first list item whose data differs from the current paper.
    int other = 0;
    while (SendDlgItemMessageW(page, IDC_PAPER_SIZE, CB_GETITEMDATA, other, 0) ==
           host.settings.PaperSize)
        ++other;
    auto id =
        static_cast<int16_t>(SendDlgItemMessageW(page, IDC_PAPER_SIZE, CB_GETITEMDATA, other, 0));
    ASSERT_TRUE(qd::ChooseItem(Control(page, IDC_PAPER_SIZE), other));
    EXPECT_EQ(+host.settings.PaperSize, id);
    EXPECT_EQ(host.devmode.dmPaperSize, id);
    // A positive width shows that the paper's geometry was filled from the chosen size.
    EXPECT_GT(+host.settings.PaperWidth, 0);
    EXPECT_EQ(host.devmode.dmPaperWidth, +host.settings.PaperWidth);
    EXPECT_EQ(ChangeCount(page), 1);
}

TEST_F(BasicsPageTest, CancelledCustomSizeKeepsTheOldPaper) {
    // The hook cancels the custom size dialog as soon as it opens.
    qd::OnModalDialog(IDD_QDIMG_CUSTOM_SIZE,
                      [](HWND dialog) { qd::Click(GetDlgItem(dialog, IDCANCEL)); });
    HWND page = Open();
    int16_t old = host.settings.PaperSize;
    ASSERT_TRUE(Choose(page, IDC_PAPER_SIZE, kPaperUser));
    EXPECT_EQ(+host.settings.PaperSize, old);
    EXPECT_EQ(SelectedData(page, IDC_PAPER_SIZE), old);
    // Cancelling restores the old paper and counts no change.
    EXPECT_EQ(ChangeCount(page), 0);
    EXPECT_THAT(qd::ModalFailures(), testing::IsEmpty());
}

TEST_F(BasicsPageTest, StoreJobOpensTheBoxDialogAndCancelTakesTheMethodBack) {
    // Captured by reference, so the same hook answers Cancel on the first opening and OK on the
    // second.
    int answer = IDCANCEL;
    qd::OnModalDialog(IDD_QDIMG_STORED_JOB, [&](HWND dialog) {
        qd::TypeText(GetDlgItem(dialog, 2873), u"12");
        qd::Click(GetDlgItem(dialog, answer));
    });
    HWND page = Open();
    ASSERT_TRUE(Choose(page, IDC_STORE_JOB, 1));
    EXPECT_EQ(+host.settings.JobRetention, 0);
    // Cancel puts the method back to the item with data 0 and leaves JobRetention at 0.
    EXPECT_EQ(SelectedData(page, IDC_STORE_JOB), 0);
    answer = IDOK;
    ASSERT_TRUE(Choose(page, IDC_STORE_JOB, 1));
    EXPECT_EQ(+host.settings.JobRetention, 1);
    EXPECT_STREQ(host.settings.BoxNumber, "12");
    EXPECT_GE(ChangeCount(page), 1);
    EXPECT_THAT(qd::ModalFailures(), testing::IsEmpty());
}

TEST_F(BasicsPageTest, RefusedStoreJobOpensNoDialog) {
    // The rule refuses StoreJob while collation is on, so the choice is rejected before any dialog
    // can open.
    UseRules(R"([{"kind": "conflict", "target": {"feature": "JobRetention", "option": "StoreJob"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 11}]}])");
    host.settings.Collate = 1;
    bool opened = false;
    qd::OnModalDialog(IDD_QDIMG_STORED_JOB, [&](HWND dialog) {
        opened = true;
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    HWND page = Open();
    ASSERT_TRUE(Choose(page, IDC_STORE_JOB, 1));
    EXPECT_FALSE(opened);
    EXPECT_EQ(+host.settings.JobRetention, 0);
    EXPECT_EQ(SelectedData(page, IDC_STORE_JOB), 0);
}

TEST_F(BasicsPageTest, ApplyCallsThePlugInAndDestroyFreesThePaperList) {
    HWND page = Open();
    // The page holds a paper list from opening until it is destroyed, and apply reaches the host
    // once.
    EXPECT_NE(CurrentPaperList(), nullptr);
    Notify(page, PSN_APPLY);
    EXPECT_EQ(host.applies.size(), 1u);
    EXPECT_EQ(host.devmode.dmPaperWidth, +host.settings.PaperWidth);
    DestroyWindow(page);
    EXPECT_EQ(CurrentPaperList(), nullptr);
}

TEST_F(BasicsPageTest, TwoPagesKeepTheirOwnPaperLists) {
    HWND first = Open();
    PaperListEntry* firstList = CurrentPaperList();
    // Each page builds its own list, and CurrentPaperList follows the latest.
    HWND second = Open();
    PaperListEntry* secondList = CurrentPaperList();
    EXPECT_NE(secondList, firstList);
    DestroyWindow(first);
    EXPECT_EQ(CurrentPaperList(), secondList) << "the first page frees only its own list";
    // Activating the second page rebuilds its list with User still last.
    Notify(second, PSN_SETACTIVE);
    EXPECT_EQ(IndexOfData(second, IDC_PAPER_SIZE, kPaperUser),
              SendDlgItemMessageW(second, IDC_PAPER_SIZE, CB_GETCOUNT, 0, 0) - 1);
    DestroyWindow(second);
    EXPECT_EQ(CurrentPaperList(), nullptr);
}

TEST_F(BasicsPageTest, WithoutPermissionTheControlsStayDisabled) {
    // DM_NOPERMISSION on the sheet disables these controls from the start.
    host.sheet.dwFlags |= DM_NOPERMISSION;
    HWND page = Open();
    for (int control : {IDC_PAPER_SIZE, IDC_COPIES, IDC_STORE_JOB, IDC_USER_SETTINGS, IDC_DEFAULT})
        EXPECT_FALSE(IsWindowEnabled(Control(page, control))) << control;
}

} // namespace
} // namespace qdtest
