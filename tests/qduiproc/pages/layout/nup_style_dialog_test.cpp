// The N-up style dialog, opened with the Layout page's style button: the pages per sheet and
// page orders it offers, what OK, Cancel and Default leave in the record, refused changes,
// help, and the page's state when it returns.
#include "layout_fixture.h"

#include "constraints/hint_areas.h"

#include <common/layout_picture_ids.h>
#include <common/nup_style_dialog_ids.h>
#include <common/picture_library_ids.h>
#include <gmock/gmock.h>
#include <page_control_ids.h>
#include <qd/gdi_control.h>

namespace qdtest {
namespace {

using Rows = std::vector<int32_t>;

// Every test sets host.settings before opening the page, so both the page and the dialog start
// from that record.
class NupStyleDialogTest : public LayoutPageTest {
protected:
    // Clicks the style button with the person's actions in the dialog; answers whether the
    // dialog ran.
    bool RunStyle(HWND page, const qd::DialogHandler& person) {
        // If the handler for IDD_QDIMG_NUP_STYLE never runs, ran stays false, so a click that
        // opens no dialog fails the callers' ASSERT_TRUE.
        bool ran = false;
        qd::OnModalDialog(IDD_QDIMG_NUP_STYLE, [&](HWND dialog) {
            ran = true;
            person(dialog);
        });
        // The handler is registered before the click so that it is in place when the dialog opens.
        qd::Click(Control(page, IDC_NUP_STYLE));
        // Problems the modal hook recorded fail the test here, while the return value still
        // reports whether the handler ran.
        EXPECT_TRUE(qd::ModalFailures().empty());
        return ran;
    }
    static void Press(HWND dialog, int button) { qd::Click(GetDlgItem(dialog, button)); }
};

// The combos carry the record's values as item data. With Nup 1 and NupStyle 1 in portrait, the
// dialog offers Nup values 1 to 5 with 1 chosen, and orders 0 and 1 with 1 chosen.
TEST_F(NupStyleDialogTest, OffersTwoToSixteenPagesAndTheOrdersOfTheLayout) {
    host.settings.Orientation = kOrientationPortrait;
    host.settings.Nup = 1;
    host.settings.NupStyle = 1;
    HWND page = Open();
    ASSERT_TRUE(RunStyle(page, [&](HWND dialog) {
        EXPECT_EQ(qd::DisplayedText(GetDlgItem(dialog, IDC_STYLE_ORDER_LABEL)), u"&Page Order:")
            << "the capability file's text";
        EXPECT_EQ(Values(dialog, IDC_NUP), (Rows{1, 2, 3, 4, 5})) << "no 1-up, no booklet";
        EXPECT_EQ(Chosen(dialog, IDC_NUP), 1);
        EXPECT_EQ(Values(dialog, IDC_STYLE_ORDER), (Rows{0, 1}));
        EXPECT_EQ(Chosen(dialog, IDC_STYLE_ORDER), 1);
        Press(dialog, IDCANCEL);
    }));
}

// Choosing Nup 2 writes the record at once: NupStyle becomes 4 before OK is pressed, and the order
// list becomes 4 to 7. OK then keeps order 7 and the border.
TEST_F(NupStyleDialogTest, MorePagesBringTheCornerOrdersAndOkKeepsTheChoice) {
    host.settings.Orientation = kOrientationPortrait;
    host.settings.Nup = 1;
    host.settings.NupStyle = 1;
    HWND page = Open();
    ASSERT_TRUE(RunStyle(page, [&](HWND dialog) {
        ASSERT_TRUE(Choose(dialog, IDC_NUP, 2));
        EXPECT_EQ(Values(dialog, IDC_STYLE_ORDER), (Rows{4, 5, 6, 7}));
        EXPECT_EQ(host.settings.NupStyle, 4) << "upper left, in rows";
        ASSERT_TRUE(Choose(dialog, IDC_STYLE_ORDER, 7));
        qd::Click(GetDlgItem(dialog, IDC_STYLE_BORDER));
        Press(dialog, IDOK);
    }));
    EXPECT_EQ(host.settings.Nup, 2);
    EXPECT_EQ(host.settings.NupStyle, 7);
    EXPECT_EQ(host.settings.BorderLine, 1);
    EXPECT_EQ(Chosen(page, IDC_NUP), 2) << "the page shows the dialog's choice";
    // Counts the PSM_CHANGED messages the sheet received for this page, and one is expected for
    // the whole round trip.
    EXPECT_EQ(ChangeCount(page), 1);
}

// The dialog edits host.settings directly, so Cancel has to restore every byte, including those
// changed by Default. memcmp checks the whole record rather than chosen fields.
TEST_F(NupStyleDialogTest, CancelPutsTheWholeRecordBack) {
    host.settings.Nup = 1;
    host.settings.NupStyle = 0;
    host.settings.BorderLine = 0;
    HWND page = Open();
    DocSettings before = host.settings;
    ASSERT_TRUE(RunStyle(page, [&](HWND dialog) {
        Choose(dialog, IDC_NUP, 5);
        qd::Click(GetDlgItem(dialog, IDC_STYLE_BORDER));
        Press(dialog, IDC_DEFAULT);
        Press(dialog, IDCANCEL);
    }));
    EXPECT_EQ(std::memcmp(&host.settings, &before, sizeof before), 0);
    EXPECT_EQ(ChangeCount(page), 0);
}

// Default sets Nup 1 and an order that depends on orientation: 2 in landscape and 0 in portrait.
TEST_F(NupStyleDialogTest, DefaultIsTwoPagesInTheOrderOfTheOrientation) {
    struct Case {
        uint8_t orientation;
        uint8_t order;
    };
    for (Case c : {Case{kOrientationLandscape, 2}, Case{kOrientationPortrait, 0}}) {
        host.settings.Orientation = c.orientation;
        host.settings.Nup = 4;
        host.settings.NupStyle = 6;
        // Cleared first so that the later expectation of 1 proves that Default and OK wrote it.
        host.settings.ReservedFlags2863[3] = 0;
        HWND page = Open();
        ASSERT_TRUE(RunStyle(page, [&](HWND dialog) {
            Press(dialog, IDC_DEFAULT);
            EXPECT_EQ(Chosen(dialog, IDC_NUP), 1);
            EXPECT_EQ(Chosen(dialog, IDC_STYLE_ORDER), c.order);
            Press(dialog, IDOK);
        }));
        EXPECT_EQ(host.settings.Nup, 1);
        EXPECT_EQ(host.settings.NupStyle, c.order);
        EXPECT_EQ(host.settings.ReservedFlags2863[3], 1);
        // Each case destroys its page so that the next case opens a fresh one from the changed
        // record.
        DestroyWindow(page);
    }
}

// With the rule loaded and Staple 4 in the record, choosing Nup value 5 is refused. The record and
// the combo stay at 2, NupStyle keeps 5, and exactly one message box is shown.
TEST_F(NupStyleDialogTest, ARefusedChangeKeepsTheLayout) {
    UseRules(R"([{"kind": "conflict", "target": {"feature": "Nup", "option": "16up"},
                  "when": "Staple == Staple2", "actions": [{"conflict": 2}]}])");
    host.settings.Nup = 2;
    host.settings.NupStyle = 5;
    host.settings.Staple = 4;
    HWND page = Open();
    ASSERT_TRUE(RunStyle(page, [&](HWND dialog) {
        ASSERT_TRUE(Choose(dialog, IDC_NUP, 5));
        EXPECT_EQ(host.settings.Nup, 2);
        EXPECT_EQ(Chosen(dialog, IDC_NUP), 2);
        EXPECT_EQ(host.settings.NupStyle, 5);
        Press(dialog, IDOK);
    }));
    EXPECT_EQ(host.settings.Nup, 2);
    EXPECT_EQ(qd::MessageBoxesShown().size(), 1u);
}

// Each order's picture is the strip and its mask drawn at the same cell, and the cell depends on
// orientation and Nup. For example, order 5 at Nup 2 uses cell 8 in portrait but 9 in landscape.
TEST_F(NupStyleDialogTest, EachOrderShowsTheCellOfItsSheet) {
    struct Case {
        uint8_t orientation, nup;
        int32_t order;
        LONG cell;
    };
    for (Case c : {Case{kOrientationPortrait, 1, 1, 3}, Case{kOrientationPortrait, 2, 5, 8},
                   Case{kOrientationLandscape, 2, 5, 9}, Case{kOrientationLandscape, 3, 4, 4}}) {
        host.settings.Orientation = c.orientation;
        host.settings.Nup = c.nup;
        HWND page = Open();
        ASSERT_TRUE(RunStyle(page, [&](HWND dialog) {
            using Cells = std::vector<std::pair<WORD, LONG>>;
            EXPECT_EQ(
                DrawnCells(dialog, IDC_STYLE_ORDER, c.order),
                (Cells{{IDB_QDIMG_ORDER_STRIP_MASK, c.cell}, {IDB_QDIMG_ORDER_STRIP, c.cell}}))
                << "N-up " << int(c.nup) << ", order " << c.order;
            Press(dialog, IDCANCEL);
        }));
        DestroyWindow(page);
    }
}

TEST_F(NupStyleDialogTest, ThePreviewShowsTheSheet) {
    host.settings.Nup = 1;
    HWND page = Open();
    ASSERT_TRUE(RunStyle(page, [&](HWND dialog) {
        HWND preview = GetDlgItem(dialog, IDC_PICTURE_PANE);
        // The journal is cleared and only the preview pane is invalidated, so any record for that
        // window comes from this paint.
        qd::ClearDrawJournal();
        InvalidateRect(preview, nullptr, FALSE);
        qd::Paint(dialog);
        size_t drawn = 0;
        for (const qd::DrawRecord& record : qd::DrawJournal())
            drawn += record.window == preview ? 1 : 0;
        EXPECT_GT(drawn, 0u);
        Press(dialog, IDCANCEL);
    }));
}

// Two requests are expected in order: the Help button sends HELP_CONTEXT with 11300, and context
// help on the order combo sends HELP_WM_HELP with id pairs that include 2358 and 2210.
TEST_F(NupStyleDialogTest, HelpOpensTheDialogsContext) {
    host.settings.Nup = 1;
    HWND page = Open();
    ASSERT_TRUE(RunStyle(page, [&](HWND dialog) {
        Press(dialog, IDHELP);
        qd::RequestHelp(GetDlgItem(dialog, IDC_STYLE_ORDER));
        Press(dialog, IDCANCEL);
    }));
    std::vector<qd::HelpRequest> requests = qd::HelpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(requests[0].data, 11300u);
    EXPECT_EQ(requests[1].command, UINT(HELP_WM_HELP));
    EXPECT_THAT(requests[1].pairs, testing::Contains(std::pair<DWORD, DWORD>{2358, 2210}));
}

// The mark's hint rect must be non-empty before the dialog and identical after a cancelled dialog.
TEST_F(NupStyleDialogTest, ThePagesMarkStaysWhereThePageHasIt) {
    host.settings.Nup = 1;
    HWND page = Open();
    RECT before = FindHintArea(IDC_NUP_MARK)->rect;
    ASSERT_FALSE(IsRectEmpty(&before));
    ASSERT_TRUE(RunStyle(page, [&](HWND dialog) { Press(dialog, IDCANCEL); }));
    RECT after = FindHintArea(IDC_NUP_MARK)->rect;
    EXPECT_TRUE(EqualRect(&before, &after));
}

} // namespace
} // namespace qdtest
