// The pictures beside the Layout page's list items: which strip and which cell each item
// shows for the record's orientation, pages per sheet, sides and binding.
#include "layout_fixture.h"

#include <common/layout_picture_ids.h>
#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <qd/gdi_control.h>

namespace qdtest {
namespace {

using Cells = std::vector<std::pair<WORD, LONG>>;

// Each case writes orientation, N-up and sides to the record, opens a fresh page and draws one
// item. It expects a mask blit, then an image blit, both from the same cell.
TEST_F(LayoutPageTest, EachItemShowsTheCellOfItsLayout) {
    struct Case {
        const char* what;
        int list;
        uint8_t orientation, nup, doubleSides;
        int32_t item;
        WORD image, mask;
        LONG cell;
    };
    // For example, N-up item 2 in portrait draws cell 4, which is source top 128, from the N-up
    // strip and its mask.
    const Case cases[] = {
        {"4-up, portrait", IDC_NUP, kOrientationPortrait, 0, 1, 2, IDB_QDIMG_NUP_STRIP,
         IDB_QDIMG_NUP_STRIP_MASK, 4},
        {"16-up, landscape", IDC_NUP, kOrientationLandscape, 0, 1, 5, IDB_QDIMG_NUP_STRIP,
         IDB_QDIMG_NUP_STRIP_MASK, 11},
        {"booklet, landscape", IDC_NUP, kOrientationLandscape, 0, 1, 6, IDB_QDIMG_NUP_STRIP,
         IDB_QDIMG_NUP_STRIP_MASK, 13},
        {"two sides, portrait 1-up stands", IDC_DOUBLE_SIDES, kOrientationPortrait, 0, 1, 1,
         IDB_QDIMG_DUPLEX_UPRIGHT_STRIP, IDB_QDIMG_DUPLEX_UPRIGHT_STRIP_MASK, 1},
        {"one side, portrait 2-up lies", IDC_DOUBLE_SIDES, kOrientationPortrait, 1, 1, 0,
         IDB_QDIMG_DUPLEX_TURNED_STRIP, IDB_QDIMG_DUPLEX_TURNED_STRIP_MASK, 0},
        {"top edge, one-sided upright", IDC_BINDING_EDGE, kOrientationPortrait, 0, 1, kBindTop,
         IDB_QDIMG_BINDING_SIMPLEX_STRIP, IDB_QDIMG_BINDING_SIMPLEX_STRIP_MASK, 2},
        {"left edge, two-sided lying", IDC_BINDING_EDGE, kOrientationLandscape, 0, 2, kBindLeft,
         IDB_QDIMG_BINDING_DUPLEX_STRIP, IDB_QDIMG_BINDING_DUPLEX_STRIP_MASK, 6},
        {"right edge, upright", IDC_BINDING_EDGE, kOrientationPortrait, 0, 1, kBindRight,
         IDB_QDIMG_BINDING_SIMPLEX_STRIP, IDB_QDIMG_BINDING_SIMPLEX_STRIP_MASK, 1},
    };
    for (const Case& c : cases) {
        host.settings.Orientation = c.orientation;
        host.settings.Nup = c.nup;
        host.settings.DoubleSides = c.doubleSides;
        HWND page = Open();
        EXPECT_EQ(DrawnCells(page, c.list, c.item), (Cells{{c.mask, c.cell}, {c.image, c.cell}}))
            << c.what;
        // The page is destroyed each round, so the next Open reads the next case's record.
        DestroyWindow(page);
    }
}

// The rule marks Booklet as a conflict when the staple condition holds. The excluded booklet draws
// from cell 14, whereas the allowed landscape booklet above used cell 13.
TEST_F(LayoutPageTest, ABookletTheRulesExcludeShowsItsOwnPicture) {
    UseRules(R"([{"kind": "conflict", "target": {"feature": "Nup", "option": "Booklet"},
                  "when": "Staple == Staple2", "actions": [{"conflict": 2}]}])");
    host.settings.Orientation = kOrientationPortrait;
    host.settings.Staple = 4;
    HWND page = Open();
    EXPECT_EQ(DrawnCells(page, IDC_NUP, kNupBooklet),
              (Cells{{IDB_QDIMG_NUP_STRIP_MASK, 14}, {IDB_QDIMG_NUP_STRIP, 14}}));
}

TEST_F(LayoutPageTest, TheSummaryPaneShowsTheSettingsIcons) {
    HWND page = Open();
    qd::ClearDrawJournal();
    // Only the summary pane is invalidated, and it is not erased.
    InvalidateRect(Control(page, IDC_SUMMARY_PANE), nullptr, FALSE);
    qd::Paint(page);
    int icons = 0;
    // A draw counts if its source lies in either summary id range, and at least one is required.
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if ((record.sourceId >= IDB_QDIMG_SUMMARY_FIRST &&
             record.sourceId <= IDB_QDIMG_SUMMARY_LAST) ||
            (record.sourceId >= IDB_QDIMG_SUMMARY2_FIRST &&
             record.sourceId <= IDB_QDIMG_SUMMARY2_LAST))
            ++icons;
    EXPECT_GT(icons, 0);
}

} // namespace
} // namespace qdtest
