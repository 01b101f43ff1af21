// The Layout page: what its lists offer for the record and the installed options, the
// changes a person makes with the driver's items in step, refused changes, leaving the page
// and the Default button.
#include "layout_fixture.h"

#include <page_control_ids.h>
#include <qd/kernel_control.h>

namespace qdtest {
namespace {

using Rows = std::vector<int32_t>;

TEST_F(LayoutPageTest, ActivationShowsTheRecord) {
    host.settings.Nup = 2;
    host.settings.DoubleSides = 3;
    host.settings.Rotate180 = 1;
    host.settings.CenterErase = 1;
    host.settings.Fold = 0;
    HWND page = Open();
    // Item data equals the Nup value, so 0 through 6 are offered.
    EXPECT_EQ(Values(page, IDC_NUP), (Rows{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Chosen(page, IDC_NUP), 2);
    // A stored DoubleSides of 3 shows as item 1.
    EXPECT_EQ(Chosen(page, IDC_DOUBLE_SIDES), 1) << "the list holds 1 for any two-sided mode";
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_ROTATE_180), UINT(BST_CHECKED));
    // A stored 1 shows unchecked.
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_CENTER_ERASE), UINT(BST_UNCHECKED))
        << "the box shows the inverse of the stored byte";
    // Center erase is enabled only while a fold is chosen, and Fold is 0 here.
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_CENTER_ERASE))) << "no fold chosen";
    EXPECT_EQ(Values(page, IDC_FOLD), (Rows{0, 1, 2, 3}));
}

TEST_F(LayoutPageTest, TheStyleButtonIsOnlyForTwoToSixteenPages) {
    for (uint8_t nup = 0; nup <= 6; ++nup) {
        host.settings.Nup = nup;
        HWND page = Open();
        // The button is enabled for values 1 through 5 and disabled for 0 and 6, the booklet.
        EXPECT_EQ(IsWindowEnabled(Control(page, IDC_NUP_STYLE)) != FALSE, nup >= 1 && nup <= 5)
            << "N-up " << int(nup);
        DestroyWindow(page);
    }
}

TEST_F(LayoutPageTest, StapleRowsFollowTheEffectiveBindingEdge) {
    struct Case {
        uint8_t edge;
        uint8_t staple;
        Rows offered;
        uint8_t stored;
    };
    // The top edge offers 0, 2, 3 and 4, while left and right offer 0, 1 and 4. A staple not
    // offered becomes the first non-zero row, so 1 becomes 2 at the top and 3 becomes 1 at the
    // left, while 4 at the top is kept.
    for (const Case& c : {Case{kBindTop, 1, {0, 2, 3, 4}, 2}, Case{kBindLeft, 3, {0, 1, 4}, 1},
                          Case{kBindRight, 2, {0, 1, 4}, 1}, Case{kBindTop, 4, {0, 2, 3, 4}, 4}}) {
        host.settings.BindingEdge = c.edge;
        host.settings.Staple = c.staple;
        HWND page = Open();
        EXPECT_EQ(Values(page, IDC_STAPLE), c.offered) << "edge " << int(c.edge);
        EXPECT_EQ(host.settings.Staple, c.stored) << "edge " << int(c.edge);
        EXPECT_EQ(Chosen(page, IDC_STAPLE), c.stored);
        DestroyWindow(page);
    }
}

TEST_F(LayoutPageTest, PunchRowsNeedTheirHoleCountInstalled) {
    struct Case {
        uint16_t two, three, four;
        uint8_t punch;
        Rows offered;
        uint8_t stored;
    };
    // A punch row appears only when its hole count is installed. An unoffered punch 3 falls to row
    // 0, and punch 4 is kept once all are installed.
    for (const Case& c : {Case{0, 0, 0, 3, {0}, 0}, Case{1, 0, 1, 3, {0, 2, 4}, 0},
                          Case{1, 1, 1, 4, {0, 2, 3, 4}, 4}}) {
        host.block.InstalledOptions.OptPunchHole2 = c.two;
        host.block.InstalledOptions.OptPunchHole3 = c.three;
        host.block.InstalledOptions.OptPunchHole4 = c.four;
        host.settings.Punch = c.punch;
        HWND page = Open();
        EXPECT_EQ(Values(page, IDC_PUNCH), c.offered);
        EXPECT_EQ(host.settings.Punch, c.stored) << "a punch not offered falls to the first row";
        DestroyWindow(page);
    }
}

TEST_F(LayoutPageTest, ABookletOffersTheEdgesItsSheetCanBeBoundAt) {
    struct Case {
        uint8_t orientation;
        uint8_t order;
        uint8_t edge;
        Rows offered;
        uint8_t stored;
    };
    // A portrait booklet offers 0, 1 and 3, so top becomes left. A landscape booklet offers 0 and
    // 2, so right becomes top, and auto is kept.
    for (const Case& c : {Case{kOrientationPortrait, 8, kBindTop, {0, 1, 3}, kBindLeft},
                          Case{kOrientationLandscape, 10, kBindRight, {0, 2}, kBindTop},
                          Case{kOrientationLandscape, 11, kBindAuto, {0, 2}, kBindAuto}}) {
        host.settings.Nup = kNupBooklet;
        host.settings.NupStyle = c.order;
        host.settings.Orientation = c.orientation;
        host.settings.BindingEdge = c.edge;
        HWND page = Open();
        EXPECT_EQ(Values(page, IDC_BINDING_EDGE), c.offered);
        EXPECT_EQ(host.settings.BindingEdge, c.stored);
        EXPECT_EQ(Chosen(page, IDC_BINDING_EDGE), c.stored);
        DestroyWindow(page);
    }
}

TEST_F(LayoutPageTest, ChoosingPagesPerSheetTellsTheDriverAndFixesThePageOrder) {
    host.settings.Orientation = kOrientationPortrait;
    host.settings.Nup = 1;
    host.settings.NupStyle = 1;
    HWND page = Open();
    // Going from 1 to 2 also rewrites NupStyle from 1 to 4 and counts one change.
    ASSERT_TRUE(Choose(page, IDC_NUP, 2));
    EXPECT_EQ(host.settings.Nup, 2);
    EXPECT_EQ(host.settings.NupStyle, 4) << "four pages start at the upper left, in rows";
    EXPECT_EQ(DriverSelection(DMPUB_NUP), 2) << "the 4-up option";
    EXPECT_EQ(ChangeCount(page), 1);
    EXPECT_TRUE(IsWindowEnabled(Control(page, IDC_NUP_STYLE)));

    host.settings.BorderLine = 1;
    // Choosing the booklet clears BorderLine, sends the driver option 0, disables the style button
    // and narrows the portrait edges to 0, 1 and 3.
    ASSERT_TRUE(Choose(page, IDC_NUP, kNupBooklet));
    EXPECT_EQ(host.settings.BorderLine, 0);
    EXPECT_EQ(DriverSelection(DMPUB_NUP), 0) << "a booklet prints on the one-up option";
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_NUP_STYLE)));
    EXPECT_EQ(Values(page, IDC_BINDING_EDGE), (Rows{0, 1, 3}));
}

TEST_F(LayoutPageTest, TwoSidedPrintingFollowsTheBindingCorner) {
    struct Case {
        uint8_t orientation;
        uint8_t edge;
        uint8_t doubleSides;
        LONG driverOption;
    };
    // Portrait bound at the top turns the sheet over its short edge; landscape at the left
    // likewise (corner 4); portrait bound at the left over its long edge.
    for (const Case& c :
         {Case{kOrientationPortrait, kBindTop, 3, 2}, Case{kOrientationLandscape, kBindLeft, 3, 2},
          Case{kOrientationPortrait, kBindLeft, 2, 1}}) {
        host.settings.Orientation = c.orientation;
        host.settings.BindingEdge = c.edge;
        host.settings.DoubleSides = 1;
        HWND page = Open();
        // Each case starts one-sided and chooses item 1. The page stores 3 or 2 according to
        // orientation and edge, mirrors it to dmDuplex, and sends the driver option 2 or 1.
        ASSERT_TRUE(Choose(page, IDC_DOUBLE_SIDES, 1));
        EXPECT_EQ(host.settings.DoubleSides, c.doubleSides);
        EXPECT_EQ(host.devmode.dmDuplex, c.doubleSides);
        EXPECT_EQ(DriverSelection(DMPUB_DUPLEX), c.driverOption);
        DestroyWindow(page);
    }
}

TEST_F(LayoutPageTest, ChecksAndListsWriteTheirFields) {
    host.settings.Fold = 0;
    host.settings.CenterErase = 1;
    HWND page = Open();
    // Fold 3 enables center erase. The click then checks the box, which stores 0, the inverse of
    // the stored 1.
    ASSERT_TRUE(Choose(page, IDC_FOLD, 3));
    EXPECT_EQ(host.settings.Fold, 3);
    EXPECT_TRUE(IsWindowEnabled(Control(page, IDC_CENTER_ERASE))) << "a fold is chosen";
    ASSERT_TRUE(qd::Click(Control(page, IDC_CENTER_ERASE)));
    EXPECT_EQ(host.settings.CenterErase, 0) << "checked stores 0";
    ASSERT_TRUE(qd::Click(Control(page, IDC_ROTATE_180)));
    EXPECT_EQ(host.settings.Rotate180, 1);
    ASSERT_TRUE(Choose(page, IDC_STAPLE, 4));
    EXPECT_EQ(host.settings.Staple, 4);
    // Four changes are counted, one each for the fold, center erase, rotate and staple.
    EXPECT_EQ(ChangeCount(page), 4);
}

TEST_F(LayoutPageTest, ARefusedChangeLeavesRecordAndListAsTheyWere) {
    UseRules(R"([{"kind": "conflict", "target": {"feature": "Nup", "option": "Booklet"},
                  "when": "Staple == Staple2", "actions": [{"conflict": 2}]}])");
    host.settings.Nup = 1;
    host.settings.Staple = 4;
    HWND page = Open();
    // Choose still returns true; the refusal is seen in the record, the list, the change count and
    // a single message box.
    ASSERT_TRUE(Choose(page, IDC_NUP, kNupBooklet));
    EXPECT_EQ(host.settings.Nup, 1);
    EXPECT_EQ(Chosen(page, IDC_NUP), 1);
    EXPECT_EQ(ChangeCount(page), 0);
    EXPECT_EQ(qd::MessageBoxesShown().size(), 1u);
}

TEST_F(LayoutPageTest, ARefusedBookletEdgeKeepsItsPageOrder) {
    UseRules(R"([{"kind": "conflict", "target": {"feature": "BindingEdge", "option": "RightBind"},
                  "when": "Nup == Booklet", "actions": [{"conflict": 2}]}])");
    host.settings.Orientation = kOrientationPortrait;
    host.settings.Nup = kNupBooklet;
    host.settings.BindingEdge = kBindLeft;
    host.settings.NupStyle = 8;
    HWND page = Open();
    // The refused right edge keeps left binding's NupStyle 8 and its corner of 0.
    ASSERT_TRUE(Choose(page, IDC_BINDING_EDGE, kBindRight));
    EXPECT_EQ(host.settings.BindingEdge, kBindLeft);
    EXPECT_EQ(host.settings.NupStyle, 8) << "left binding's page order";
    EXPECT_EQ(host.settings.BindingCorner, 0);
    EXPECT_EQ(Chosen(page, IDC_BINDING_EDGE), kBindLeft);
}

TEST_F(LayoutPageTest, LeavingNeedsAChoiceButABookletMayLackFinishing) {
    HWND page = Open();
    SendMessageW(Control(page, IDC_NUP), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // With no N-up selection, PSN_KILLACTIVE answers TRUE, so the page stays, and focus moves to
    // the N-up list.
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), TRUE);
    EXPECT_EQ(GetFocus(), Control(page, IDC_NUP));

    host.settings.Nup = kNupBooklet;
    // The first page is left open. The new one is a booklet whose staple list is emptied, and it
    // may still be left.
    page = Open();
    SendMessageW(Control(page, IDC_STAPLE), CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), FALSE);
}

TEST_F(LayoutPageTest, LeavingALandscapeTopBoundBookletSetsItsCornerAndOrder) {
    host.settings.Orientation = kOrientationLandscape;
    host.settings.Nup = kNupBooklet;
    host.settings.BindingEdge = kBindTop;
    host.settings.NupStyle = 10;
    // Byte 3 is zeroed first so the test can see leaving set it.
    host.settings.ReservedFlags2863[3] = 0;
    HWND page = Open();
    // Opening sets corner 6. Leaving rewrites it to 2, keeps order 10 and sets flag bytes 1, 3 and
    // 6.
    EXPECT_EQ(host.settings.BindingCorner, 6);
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), FALSE);
    EXPECT_EQ(host.settings.BindingCorner, 2);
    EXPECT_EQ(host.settings.NupStyle, 10);
    for (size_t flag : {1u, 3u, 6u})
        EXPECT_EQ(host.settings.ReservedFlags2863[flag], 1) << "byte " << 2863 + flag;
}

TEST_F(LayoutPageTest, LeavingOnNt4LeavesTheReservedFlags) {
    qd::SetOsVersion(qd::WindowsNT4());
    host.settings.ReservedFlags2863[3] = 0;
    HWND page = Open();
    // On NT4, leaving does not touch byte 3. The OS version is restored afterwards, and the
    // EXPECTs do not stop the test before that.
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), FALSE);
    EXPECT_EQ(host.settings.ReservedFlags2863[3], 0);
    qd::SetOsVersion(qd::Windows10());
}

TEST_F(LayoutPageTest, DefaultResetsTheLayoutButNotTheStyle) {
    host.settings.Nup = 2;
    host.settings.NupStyle = 5;
    host.settings.BorderLine = 1;
    host.settings.DoubleSides = 2;
    host.settings.Staple = 4;
    host.settings.Fold = 1;
    host.settings.Rotate180 = 1;
    host.settings.ReservedFlags2863[3] = 0;
    HWND page = Open();
    // Default resets N-up, sides, staple, fold and rotate to the context's defaults. It keeps
    // NupStyle 5 and BorderLine 1, sets bytes 3 and 6, counts one change and leaves focus on the
    // button.
    ASSERT_TRUE(qd::Click(Control(page, IDC_DEFAULT)));
    const DocSettings& defaults = *GetDefaultDocSettings(host.DocumentContext());
    EXPECT_EQ(host.settings.Nup, defaults.Nup);
    EXPECT_EQ(host.settings.DoubleSides, defaults.DoubleSides);
    EXPECT_EQ(host.settings.Staple, defaults.Staple);
    EXPECT_EQ(host.settings.Fold, defaults.Fold);
    EXPECT_EQ(host.settings.Rotate180, defaults.Rotate180);
    EXPECT_EQ(host.settings.NupStyle, 5);
    EXPECT_EQ(host.settings.BorderLine, 1);
    EXPECT_EQ(host.settings.ReservedFlags2863[3], 1);
    EXPECT_EQ(host.settings.ReservedFlags2863[6], 1);
    // This holds because the N-up item data equals the Nup value.
    EXPECT_EQ(Chosen(page, IDC_NUP), defaults.Nup);
    EXPECT_EQ(ChangeCount(page), 1);
    EXPECT_EQ(GetFocus(), Control(page, IDC_DEFAULT));

    ASSERT_TRUE(qd::Click(Control(page, IDC_DEFAULT)));
    // A second click finds everything at defaults, so no further change is counted.
    EXPECT_EQ(ChangeCount(page), 1) << "nothing differed the second time";
}

TEST_F(LayoutPageTest, WithoutPermissionTheLayoutStaysDisabled) {
    // DM_NOPERMISSION is expected to disable the layout controls and Default.
    host.sheet.dwFlags = DM_NOPERMISSION;
    HWND page = Open();
    for (int control : {IDC_NUP, IDC_NUP_STYLE, IDC_BINDING_EDGE, IDC_CENTER_ERASE, IDC_DEFAULT})
        EXPECT_FALSE(IsWindowEnabled(Control(page, control))) << control;
    // The controls are expected to stay disabled even after PSN_QUERYCANCEL.
    Notify(page, PSN_QUERYCANCEL);
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_BINDING_EDGE)));
}

} // namespace
} // namespace qdtest
