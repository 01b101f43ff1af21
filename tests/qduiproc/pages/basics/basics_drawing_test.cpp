// The Basics page's own pictures and option lists as they are painted: each picture from the
// bitmaps its setting chooses, mask first, at the bitmap's size across the item's centre, and
// the conflict icon beside an option the constraint rules forbid.
#include "basics_fixture.h"

#include <common/picture_library_ids.h>
#include <qd/gdi_control.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

namespace qdtest {
namespace {

// Adds two readers of the drawing journal so that a test sees only what one control paints during
// one repaint of the page.
class BasicsDrawingTest : public BasicsPageTest {
protected:
    // The drawing calls of the page while the control paints now.
    static std::vector<qd::DrawRecord> PaintControl(HWND page, int control) {
        // The control is invalidated so the paint covers it, and the journal is cleared only after
        // that, so just this paint's records remain.
        InvalidateRect(Control(page, control), nullptr, TRUE);
        qd::ClearDrawJournal();
        qd::Paint(page);
        return qd::DrawJournal();
    }
    // The blits onto the control while it paints now: their source ids and operations.
    static std::vector<qd::DrawRecord> PaintBlits(HWND page, int control) {
        std::vector<qd::DrawRecord> blits;
        // Only BitBlt records aimed at this control's window are kept, which drops text, icons and
        // the other controls' drawing from the same paint.
        for (const qd::DrawRecord& record : PaintControl(page, control))
            if (record.window == Control(page, control) && record.call == "BitBlt")
                blits.push_back(record);
        return blits;
    }
};

TEST_F(BasicsDrawingTest, PicturesFollowTheirSettings) {
    // Each case fixes the settings a picture depends on and names the bitmap pair expected. For
    // example, offset on with output-tray option 2 expects the ON_TRAY pair, while option 0
    // expects plain ON.
    struct Case {
        int control;
        uint8_t collate, offset, orientation;
        uint16_t outTrayOption;
        WORD image, mask;
    };
    const Case cases[] = {
        {IDC_COLLATE_PICTURE, 1, 0, 1, 0, IDB_QDIMG_COLLATED, IDB_QDIMG_COLLATED_MASK},
        {IDC_COLLATE_PICTURE, 0, 0, 1, 0, IDB_QDIMG_UNCOLLATED, IDB_QDIMG_UNCOLLATED_MASK},
        {IDC_OFFSET_PICTURE, 0, 0, 1, 1, IDB_QDIMG_OFFSET_OFF, IDB_QDIMG_OFFSET_OFF_MASK},
        {IDC_OFFSET_PICTURE, 0, 1, 1, 0, IDB_QDIMG_OFFSET_ON, IDB_QDIMG_OFFSET_ON_MASK},
        {IDC_OFFSET_PICTURE, 0, 1, 1, 2, IDB_QDIMG_OFFSET_ON_TRAY, IDB_QDIMG_OFFSET_ON_TRAY_MASK},
        {IDC_ORIENTATION_PICTURE, 0, 0, 1, 0, IDB_QDIMG_PORTRAIT, IDB_QDIMG_PORTRAIT_MASK},
        {IDC_ORIENTATION_PICTURE, 0, 0, 2, 0, IDB_QDIMG_LANDSCAPE, IDB_QDIMG_LANDSCAPE_MASK},
        {IDC_OUTPUT_SIZE_PICTURE, 0, 0, 1, 0, IDB_QDIMG_OUTPUT_SIZE, IDB_QDIMG_OUTPUT_SIZE_MASK},
    };
    for (const Case& c : cases) {
        host.settings.Collate = c.collate;
        host.settings.JobOffset = c.offset;
        host.settings.Orientation = c.orientation;
        host.block.InstalledOptions.OpOutTray = c.outTrayOption;
        // The page is opened for each case after the settings are written and destroyed at the
        // end, so each case paints from its own record.
        HWND page = Open();
        std::vector<qd::DrawRecord> blits = PaintBlits(page, c.control);
        ASSERT_EQ(blits.size(), 2u) << c.control;
        // The mask is blitted with SRCAND before the image with SRCINVERT. The AND clears the
        // picture's shape to black and the XOR then draws the image into it, so the order matters.
        EXPECT_EQ(blits[0].sourceId, c.mask);
        EXPECT_EQ(blits[0].rop, static_cast<DWORD>(SRCAND));
        EXPECT_EQ(blits[1].sourceId, c.image);
        EXPECT_EQ(blits[1].rop, static_cast<DWORD>(SRCINVERT));
        RECT item{};
        GetClientRect(Control(page, c.control), &item);
        const RECT& drawn = blits[1].rect;
        EXPECT_EQ(drawn.right - drawn.left, blits[1].sourceRect.right - blits[1].sourceRect.left)
            << "at the bitmap's own size";
        // Doubled centres are compared to avoid halving, and the tolerance of 1 absorbs an odd
        // leftover. For example, an item from 0 to 101 with a 50-wide bitmap drawn at 25 to 75
        // gives sums of 101 and 100.
        EXPECT_LE(std::abs((drawn.left + drawn.right) - (item.left + item.right)), 1) << "centred";
        EXPECT_EQ(drawn.top, item.top);
        DestroyWindow(page);
    }
}

TEST_F(BasicsDrawingTest, SummaryPaneIsPainted) {
    host.settings.JobRetention = 1;
    HWND page = Open();
    bool drawn = false;
    // Any drawing call of any kind on the summary pane's window counts.
    for (const qd::DrawRecord& record : PaintControl(page, IDC_SUMMARY_PANE))
        drawn |= record.window == Control(page, IDC_SUMMARY_PANE);
    EXPECT_TRUE(drawn);
}

TEST_F(BasicsDrawingTest, ConflictingOptionShowsTheWarningIcon) {
    // The rule marks the manual tray as conflicting while collation is on, and the settings below
    // meet both sides of it.
    UseRules(R"([{"kind": "conflict", "target": {"feature": "InTray", "option": "InTrayManual"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]}])");
    host.settings.InTray = 4; // the bypass tray
    host.settings.Collate = 1;
    HWND page = Open();
    bool icon = false, name = false;
    for (const qd::DrawRecord& record : PaintControl(page, IDC_IN_TRAY)) {
        // The flags are OR'd over the whole journal, so the icon and the option's text may appear
        // in either order.
        icon |= record.call == "DrawIconEx" && record.sourceId == 32515;
        name |= !record.text.empty() && record.text == u"Bypass Tray";
    }
    EXPECT_TRUE(icon);
    EXPECT_TRUE(name);
}

} // namespace
} // namespace qdtest
