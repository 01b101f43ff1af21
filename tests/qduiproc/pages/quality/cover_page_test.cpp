// The Cover Page page: the six lists follow the record, a value no row carries keeps the
// sheet on the page, the copies rule of the interleave, changes through the constraint
// engine, the conflict icon of a tray, the strip pictures, and Default.
#include "page_fixture.h"

#include "pages/page_procedures.h"

#include <common/doc_settings_defaults.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

namespace qdtest {
namespace {

// SetUp fills host.settings with the document defaults before a test changes them. OpenCoverPage
// also sends PSN_SETACTIVE, so each test sees the page after its activation.
class CoverPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        InitDocSettingsDefaults(&host.settings);
    }

    HWND OpenCoverPage() {
        HWND page = OpenPage(IDD_COVER_PAGE, Prc_DocCoverPageProc);
        Notify(page, PSN_SETACTIVE);
        return page;
    }

    // Returns CB_ERR when the combo has no selection.
    static LRESULT Selection(HWND page, int list) {
        return SendDlgItemMessageW(page, list, CB_GETCURSEL, 0, 0);
    }

    static std::vector<std::u16string> Names(HWND page, int list) {
        return qd::ComboItemTexts(GetDlgItem(page, list));
    }
};

TEST_F(CoverPageTest, TheListsShowTheRecord) {
    // FCoverTray 4 shows as "Bypass Tray" in a six-row list. BCoverTray 261 is row 4, and
    // OHPIntTray 260 is row 2 of the four-row interleave tray list.
    host.settings.FrontCover = 2;
    host.settings.FCoverTray = 4;
    host.settings.BackCover = 1;
    host.settings.BCoverTray = 261;
    host.settings.OHP_Interleave = 1;
    host.settings.OHPIntTray = 260;
    HWND page = OpenCoverPage();
    EXPECT_EQ(Names(page, IDC_FRONT_COVER),
              (std::vector<std::u16string>{u"No Cover", u"Blank", u"Printed"}));
    EXPECT_EQ(Names(page, IDC_FRONT_COVER_TRAY).size(), 6u);
    EXPECT_EQ(Names(page, IDC_INTERLEAVE).size(), 2u) << "no printed interleave sheets";
    EXPECT_EQ(Names(page, IDC_INTERLEAVE_TRAY).size(), 4u);
    EXPECT_EQ(Selection(page, IDC_FRONT_COVER), 2);
    EXPECT_EQ(Names(page, IDC_FRONT_COVER_TRAY)[Selection(page, IDC_FRONT_COVER_TRAY)],
              u"Bypass Tray");
    EXPECT_EQ(Selection(page, IDC_BACK_COVER), 1);
    EXPECT_EQ(Selection(page, IDC_BACK_COVER_TRAY), 4);
    EXPECT_EQ(Selection(page, IDC_INTERLEAVE), 1);
    EXPECT_EQ(Selection(page, IDC_INTERLEAVE_TRAY), 2);
    // Leaving writes the lists back, and the tray values stay 4 and 260.
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);
    EXPECT_EQ(int{host.settings.FCoverTray}, 4);
    EXPECT_EQ(int{host.settings.OHPIntTray}, 260);
}

TEST_F(CoverPageTest, AValueNoRowCarriesKeepsTheSheetOnThePage) {
    host.settings.OHPIntTray = 257; // tray 1 takes no interleave sheets
    HWND page = OpenCoverPage();
    // No row carries 257, so the interleave tray combo has no selection.
    EXPECT_EQ(Selection(page, IDC_INTERLEAVE_TRAY), CB_ERR);
    qd::ChooseItem(Control(page, IDC_FRONT_COVER), 1);
    // Changing FrontCover behind the page shows which lists leaving reads again.
    host.settings.FrontCover = 0; // the lists are read again when the page is left
    // Leaving returns TRUE and sets DWLP_MSGRESULT to TRUE, which keeps the sheet on this page,
    // and focus goes to the empty tray list. The front cover list above it was still stored as 1.
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), TRUE);
    EXPECT_EQ(GetWindowLongPtrW(page, DWLP_MSGRESULT), TRUE);
    EXPECT_EQ(GetFocus(), Control(page, IDC_INTERLEAVE_TRAY));
    EXPECT_EQ(host.settings.FrontCover, 1) << "the lists before it were read";
    // Row 0 gives 258, and the page can now be left.
    qd::ChooseItem(Control(page, IDC_INTERLEAVE_TRAY), 0);
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);
    EXPECT_EQ(int{host.settings.OHPIntTray}, 258);
}

TEST_F(CoverPageTest, SeveralUncollatedCopiesTurnTheInterleaveOff) {
    struct Case {
        uint16_t copies;
        uint8_t collate;
        uint8_t interleave; // after the activation
    };
    // Each case gives Copies, Collate, and the OHP_Interleave expected after activation. Two
    // uncollated copies turn the interleave off and disable its list. One copy, or collated
    // copies, keep it on. None of the cases counts a change.
    for (Case c : {Case{2, 0, 0}, Case{1, 0, 1}, Case{5, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.copies << " " << int{c.collate});
        host.settings.Copies = c.copies;
        host.settings.Collate = c.collate;
        host.settings.OHP_Interleave = 1;
        HWND page = OpenCoverPage();
        EXPECT_EQ(host.settings.OHP_Interleave, c.interleave);
        EXPECT_EQ(Selection(page, IDC_INTERLEAVE), c.interleave);
        EXPECT_EQ(IsWindowEnabled(Control(page, IDC_INTERLEAVE)), c.interleave == 1);
        EXPECT_EQ(ChangeCount(page), 0);
        DestroyWindow(page);
    }
    host.settings.Copies = 2;
    host.settings.Collate = 0;
    HWND page = OpenCoverPage();
    // Once the copies drop to 1, reactivation enables the interleave list again.
    host.settings.Copies = 1; // on the Basics page, then back here
    Notify(page, PSN_SETACTIVE);
    EXPECT_TRUE(IsWindowEnabled(Control(page, IDC_INTERLEAVE)));
}

TEST_F(CoverPageTest, ChangesGoThroughTheConstraintEngine) {
    // The rule marks FCover_Tray3 as a conflict while Collate is on.
    UseRules(R"([{"kind": "conflict", "target": {"feature": "FCoverTray", "option": "FCover_Tray3"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]}])");
    host.settings.Collate = 1;
    HWND page = OpenCoverPage();
    // Row 1 of the back tray list gives 258. Choosing the same row a second time counts no further
    // change.
    qd::ChooseItem(Control(page, IDC_BACK_COVER_TRAY), 1);
    EXPECT_EQ(int{host.settings.BCoverTray}, 258);
    EXPECT_EQ(ChangeCount(page), 1);
    qd::ChooseItem(Control(page, IDC_BACK_COVER_TRAY), 1);
    EXPECT_EQ(ChangeCount(page), 1) << "the same tray again";

    // Row 2 of the front tray list hits the rule. A message box appears, the tray falls back to
    // 257 at row 0, and the change count stays 1.
    qd::ChooseItem(Control(page, IDC_FRONT_COVER_TRAY), 2);
    EXPECT_EQ(qd::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(int{host.settings.FCoverTray}, 257);
    EXPECT_EQ(Selection(page, IDC_FRONT_COVER_TRAY), 0);
    EXPECT_EQ(ChangeCount(page), 1);
}

// The system icons drawn since the journal was cleared.
std::vector<WORD> IconsDrawn() {
    std::vector<WORD> icons;
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if (record.call == "DrawIconEx")
            icons.push_back(record.sourceId);
    return icons;
}

TEST_F(CoverPageTest, AConflictingTrayShowsTheWarningIcon) {
    UseRules(R"([{"kind": "conflict", "target": {"feature": "FCoverTray", "option": "FCover_Tray3"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]}])");
    // With FCoverTray 259 and Collate on, painting the tray list draws exactly one system icon.
    // Once Collate is off and the page is reactivated, painting draws none.
    host.settings.FCoverTray = 259;
    host.settings.Collate = 1;
    HWND page = OpenCoverPage();
    qd::ClearDrawJournal();
    qd::Paint(Control(page, IDC_FRONT_COVER_TRAY));
    EXPECT_EQ(IconsDrawn(), std::vector<WORD>{32515});

    host.settings.Collate = 0;
    Notify(page, PSN_SETACTIVE);
    qd::ClearDrawJournal();
    qd::Paint(Control(page, IDC_FRONT_COVER_TRAY));
    EXPECT_TRUE(IconsDrawn().empty());
}

TEST_F(CoverPageTest, CoverListsShowTheCellOfTheirChoice) {
    // Each cover list draws its picture from an image strip of cells 32 pixels high, picking the
    // cell of its selection. The front cover at 2 reads from top 64.
    struct Case {
        int list;
        WORD image;
        int cell;
    };
    host.settings.FrontCover = 2;
    host.settings.BackCover = 1;
    host.settings.OHP_Interleave = 0;
    HWND page = OpenCoverPage();
    for (Case c : {Case{IDC_FRONT_COVER, 178, 2}, Case{IDC_BACK_COVER, 181, 1},
                   Case{IDC_INTERLEAVE, 183, 0}}) {
        qd::ClearDrawJournal();
        qd::Paint(Control(page, c.list));
        bool drawn = false;
        for (const qd::DrawRecord& record : qd::DrawJournal())
            if (record.sourceId == c.image) {
                drawn = true;
                EXPECT_EQ(record.sourceRect.top, 32 * c.cell) << c.list;
            }
        EXPECT_TRUE(drawn) << c.list;
    }
}

TEST_F(CoverPageTest, DefaultPutsBackEveryList) {
    host.settings.FrontCover = 1;
    host.settings.FCoverTray = 259;
    host.settings.BackCover = 2;
    host.settings.BCoverTray = 4;
    host.settings.OHP_Interleave = 1;
    host.settings.OHPIntTray = 261;
    // Defaults built separately, to compare against after Default.
    DocSettings defaults{};
    InitDocSettingsDefaults(&defaults);
    HWND page = OpenCoverPage();
    // Default restores every list in a single counted change, shows row 0 in the tray lists, and
    // leaves focus on the Default button.
    qd::Click(Control(page, IDC_DEFAULT));
    EXPECT_EQ(host.settings.FrontCover, defaults.FrontCover);
    EXPECT_EQ(int{host.settings.FCoverTray}, int{defaults.FCoverTray});
    EXPECT_EQ(host.settings.BackCover, defaults.BackCover);
    EXPECT_EQ(int{host.settings.BCoverTray}, int{defaults.BCoverTray});
    EXPECT_EQ(host.settings.OHP_Interleave, defaults.OHP_Interleave);
    EXPECT_EQ(int{host.settings.OHPIntTray}, int{defaults.OHPIntTray});
    EXPECT_EQ(Selection(page, IDC_FRONT_COVER_TRAY), 0);
    EXPECT_EQ(Selection(page, IDC_INTERLEAVE_TRAY), 0);
    EXPECT_EQ(ChangeCount(page), 1);
    EXPECT_EQ(GetFocus(), Control(page, IDC_DEFAULT));

    SetFocus(Control(page, IDC_BACK_COVER));
    // With everything already at its default, a second Default counts no change, and focus still
    // ends on the Default button.
    qd::Click(Control(page, IDC_DEFAULT));
    EXPECT_EQ(ChangeCount(page), 1) << "nothing left to copy";
    EXPECT_EQ(GetFocus(), Control(page, IDC_DEFAULT));
}

TEST_F(CoverPageTest, WithoutPermissionTheListsStayDisabled) {
    // DM_NOPERMISSION disables all six lists and the Default button.
    host.sheet.dwFlags = DM_NOPERMISSION;
    HWND page = OpenCoverPage();
    for (int list : {IDC_FRONT_COVER, IDC_FRONT_COVER_TRAY, IDC_BACK_COVER, IDC_BACK_COVER_TRAY,
                     IDC_INTERLEAVE, IDC_INTERLEAVE_TRAY, IDC_DEFAULT})
        EXPECT_FALSE(IsWindowEnabled(Control(page, list))) << list;
}

} // namespace
} // namespace qdtest
