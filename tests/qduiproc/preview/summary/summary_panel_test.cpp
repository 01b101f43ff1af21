// The summary panel: which icon each setting shows with which tooltip, how the icons fit
// their cells, and the empty panel of a page without its context.
#include "../picture_fixture.h"

#include "../../pages/model_page.h"
#include "pages/page_tooltips.h"
#include "preview/summary/summary_panel.h"
#include "settings/text_tables.h"

#include <commctrl.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

#include <optional>

namespace qdtest {
namespace {

class SummaryPanelTest : public PictureTest {
protected:
    void Open() {
        page = OpenPage(IDD_BASICS, ModelPageProc);
        tooltip = CreateTooltipWindow(page);
        ASSERT_NE(tooltip, nullptr);
    }
    void Paint(RECT item) {
        qd::ClearDrawJournal();
        PaintSummaryIcons(surface, item, page, tooltip);
    }
    // The tip shown over a point of the pane.
    std::optional<std::u16string> TipAt(POINT panePoint) {
        // Points are given in the summary pane's coordinates and mapped to the page's, which is
        // where the tooltip is asked.
        MapWindowPoints(GetDlgItem(page, IDC_SUMMARY_PANE), page, &panePoint, 1);
        return qd::TooltipTextAt(tooltip, page, panePoint);
    }
    std::optional<std::u16string> TipOver(const RECT& place) {
        return TipAt({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    }
    // The text that a tip with this message number must show.
    static std::optional<std::u16string> ViewTip(int number) {
        return Text(MessageSlot(kViewTipMessages, number));
    }

    // A 2-pixel frame around 4 columns and 3 rows: (404 - 4) / 4 = 100 and (304 - 4) / 3 = 100.
    static constexpr RECT kLarge{0, 0, 404, 304}; // cells of 100 x 100
    HWND page = nullptr;
    HWND tooltip = nullptr;
};

TEST_F(SummaryPanelTest, EachSettingShowsItsIconOverItsMask) {
    struct Case {
        const char* name;
        uint8_t overlay, retention, fold, front, back, interleave;
        uint16_t watermark;
        uint8_t transparent, exposure, selectColor;
        std::vector<WORD> images, masks;
    };
    Open();
    // Images are the inverted blits and masks the ANDed ones, both in drawing order. The counts
    // differ by case: 7 for the defaults, 8 for the secured job, 5 for out-of-range values and 6
    // without retention.
    for (const Case& c : {
             Case{"defaults",
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  0,
                  1,
                  0,
                  {337, 487, 349, 367, 374, 384, 388},
                  {338, 488, 350, 368, 375, 387, 390}},
             Case{"secured job",
                  0,
                  3,
                  1,
                  2,
                  4,
                  2,
                  1,
                  1,
                  3,
                  1,
                  {337, 347, 493, 353, 372, 377, 386, 395},
                  {338, 348, 494, 354, 373, 375, 387, 396}},
             Case{"out of range",
                  1,
                  3,
                  9,
                  4,
                  2,
                  7,
                  2,
                  0,
                  0,
                  0,
                  {341, 355, 371, 385, 388},
                  {342, 356, 378, 387, 390}},
             Case{"stored",
                  0,
                  1,
                  2,
                  3,
                  3,
                  1,
                  0,
                  0,
                  5,
                  2,
                  {339, 489, 353, 371, 376, 384, 400},
                  {340, 490, 354, 378, 375, 387, 402}},
             Case{"no retention",
                  0,
                  5,
                  3,
                  1,
                  1,
                  0,
                  0,
                  0,
                  4,
                  1,
                  {491, 351, 369, 374, 384, 398},
                  {492, 352, 370, 375, 387, 399}},
         }) {
        host.settings.OverlayCreate = c.overlay;
        host.settings.JobRetention = c.retention;
        host.settings.Fold = c.fold;
        host.settings.FrontCover = c.front;
        host.settings.BackCover = c.back;
        host.settings.OHP_Interleave = c.interleave;
        host.settings.Watermark = c.watermark;
        host.settings.WM_Transparent = c.transparent;
        host.settings.Exposure = c.exposure;
        host.settings.SelectColor = c.selectColor;
        Paint(kLarge);
        EXPECT_EQ(BlitIds(SRCINVERT), c.images) << c.name;
        EXPECT_EQ(BlitIds(SRCAND), c.masks) << c.name;
    }
}

TEST_F(SummaryPanelTest, EachIconNamesItsSettingInATooltip) {
    host.settings.JobRetention = 3;
    host.settings.Exposure = 3;
    host.settings.SelectColor = 1;
    host.settings.Watermark = 1;
    host.settings.WM_Transparent = 1;
    lstrcpynW(host.settings.WatermarkRecord.Name, u"Draft", 32);
    // Slot 61 is overwritten so that the formatted transparent tip has a known text.
    lstrcpynW(MessageSlot(kViewTipMessages, 61), u"Transparent: %s", kMessageSlotChars);
    Open();
    Paint(kLarge);
    std::vector<LibraryBlit> blits = LibraryBlits();
    // Sixteen blits are eight image-and-mask pairs, but only seven tools are added. The lock and
    // the printer share one tool and one tip.
    ASSERT_EQ(blits.size(), 16u);
    EXPECT_TRUE(EqualRect(&blits[1].place, &blits[3].place)) << "the lock over the printer";
    EXPECT_EQ(TipOver(blits[1].place), ViewTip(5)) << "one tip for the secured job";
    // The watermark's name fills the %s of slot 61.
    EXPECT_EQ(TipOver(blits[13].place), std::optional<std::u16string>(u"Transparent: Draft"));
    EXPECT_EQ(TipOver(blits[15].place), ViewTip(83));
    EXPECT_EQ(TipOver(blits[5].place), ViewTip(90)) << "no fold";
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 7);
    EXPECT_EQ(TipAt({200, 250}), std::nullopt) << "the empty cell of row 3";
}

TEST_F(SummaryPanelTest, IconsKeepTheirSizeInLargeCellsAndShrinkCentredInSmallOnes) {
    Open();
    Paint(kLarge);
    std::vector<LibraryBlit> blits = LibraryBlits();
    ASSERT_FALSE(blits.empty());
    RECT natural{2, 2, 34, 34};
    // In large cells each icon keeps its natural 32 x 32 size at its cell's top-left, inside the
    // 2-pixel frame.
    EXPECT_TRUE(EqualRect(&blits[0].place, &natural)) << "the top-left corner of cell 1";
    RECT exposure{202, 202, 234, 234};
    EXPECT_TRUE(EqualRect(&blits.back().place, &exposure));

    // Cells of (104 - 4) / 4 = 25 by (40 - 4) / 3 = 12.
    Paint(RECT{0, 0, 104, 40}); // cells of 25 x 12
    blits = LibraryBlits();
    ASSERT_FALSE(blits.empty());
    RECT shrunk{8, 2, 20, 14};
    // Icons shrink to the 12-pixel cell height and centre across the cell: 2 + (25 - 12) / 2 = 8.
    // The last icon, in column 3 and row 3, lands at x = 2 + 50 + 6 = 58 and y = 2 + 24 = 26.
    EXPECT_TRUE(EqualRect(&blits[0].place, &shrunk)) << "12 x 12, centred across the cell";
    RECT exposureShrunk{58, 26, 70, 38};
    EXPECT_TRUE(EqualRect(&blits.back().place, &exposureShrunk));
    EXPECT_NE(Pixel(14, 8), RGB(255, 255, 255)) << "the icon is drawn";
    EXPECT_EQ(Pixel(4, 8), RGB(255, 255, 255)) << "white beside it";
}

TEST_F(SummaryPanelTest, APageWithoutItsContextShowsAnEmptyFramedPanel) {
    // A page made with a procedure that does nothing lacks the context the panel reads, and no
    // tooltip is passed.
    HWND bare = CreateDialogParamW(
        templates, MAKEINTRESOURCEW(IDD_BASICS), sheet,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    size_t objects = qd::LiveGdiObjects();
    qd::ClearDrawJournal();
    PaintSummaryIcons(surface, RECT{0, 0, 200, 140}, bare, nullptr);
    // Without the context no icon is drawn. The inside stays white within the shadow frame, and no
    // GDI object is left behind.
    EXPECT_TRUE(LibraryBlits().empty());
    EXPECT_EQ(Pixel(100, 70), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(1, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(qd::LiveGdiObjects(), objects);
}

} // namespace
} // namespace qdtest
