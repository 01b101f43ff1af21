// The status line (the information icon 1013 and the hint text 1014) and the pages' tooltip
// windows with the tips of the summary cells.
#include "model_page.h"
#include "page_fixture.h"

#include "constraints/status_hints.h"
#include "pages/page_tooltips.h"
#include "pages/status_line.h"
#include "settings/text_tables.h"

#include <commctrl.h>
#include <cstring>
#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/user_control.h>

namespace qdtest {
namespace {

// Gets the control's window rectangle in screen coordinates and maps it into the page's client
// coordinates; passing 2 to MapWindowPoints treats the RECT as its two corner POINTs.
RECT PlaceOf(HWND page, int control) {
    RECT rect{};
    HWND item = GetDlgItem(page, control);
    GetWindowRect(item, &rect);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A control counts as hidden when its rectangle has no width and no height, so the tests can tell
// a control the status line code has shrunk to an empty place from one that merely has no text.
bool Hidden(HWND page, int control) {
    RECT r = PlaceOf(page, control);
    return r.right == r.left && r.bottom == r.top;
}

// The 2048-character buffer bounds what is read back; longer text would come back cut.
std::u16string TextOf(HWND page, int control) {
    WCHAR text[2048] = {};
    GetDlgItemTextW(page, control, text, 2048);
    return text;
}

// Writes the text into the hint message slot with the given number; lstrcpynW copies at most
// kMessageSlotChars characters including the terminator.
void SetHint(int number, const std::u16string& text) {
    lstrcpynW(MessageSlot(kHintMessages, number), text.c_str(), kMessageSlotChars);
}

class StatusLineTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The doubled backslash puts the two characters backslash and n into the slot; the first
        // test expects them on screen as CR LF.
        SetHint(1, u"Sizes differ:\\nthe pages are scaled.");
        SetHint(2, u"Secured job.");
    }
    // The hints of the Basics page on or off, as a constraint check leaves them.
    static void Flag(int page, bool on, std::initializer_list<int> active) {
        // The hint table ends at the first entry whose message is zero; each entry before it is
        // made active only when its message number is in the list, so an empty list deactivates
        // every hint.
        FindPageHintFlag(page)->flag = on;
        for (StatusHint* hint = StatusHints; hint->message; ++hint)
            hint->active = std::find(active.begin(), active.end(), hint->message) != active.end();
    }
    // The Basics page's record, copied out of the packed work area.
    HintAreaGeometry BasicsGeometry() {
        // Copying into an aligned local lets the RECT and flag fields be read without touching
        // them in place inside the packed work area.
        alignas(8) HintAreaGeometry geometry;
        std::memcpy(&geometry, &host.block.WorkArea.HintAreas[0], sizeof geometry);
        return geometry;
    }
};

TEST_F(StatusLineTest, WithoutHintsTheLineIsOutOfSightAndItsPlaceKept) {
    // A procedure that handles nothing skips the page's own initialisation, so the geometry is
    // measured for the first time by the ShowHintText call below and the context has to be stored
    // by hand.
    HWND page = CreateDialogParamW(
        templates, MAKEINTRESOURCEW(IDD_BASICS), sheet,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    // Taken before the first ShowHintText call, which may move the control, so it holds the place
    // from the template.
    RECT text = PlaceOf(page, IDC_HINT_TEXT);
    StorePageContext(page, reinterpret_cast<LPARAM>(host.DocumentContext()));
    // Without the page's flag the call returns false and collapses both controls to empty
    // rectangles, yet the Basics record still gets its status rectangle measured and marked
    // (Measured is 1).
    EXPECT_FALSE(ShowHintText(page, host.DocumentContext(), IDD_BASICS));
    EXPECT_TRUE(Hidden(page, IDC_HINT_TEXT));
    EXPECT_TRUE(Hidden(page, IDC_HINT_ICON));
    alignas(8) HintAreaGeometry basics = BasicsGeometry();
    EXPECT_EQ(uint32_t{basics.Measured}, 1u);
    EXPECT_TRUE(SameRect(basics.StatusRect, text));
    // Page 109 is given the same record as page 105, and page 113 gets none.
    EXPECT_EQ(StatusLineGeometry(host.DocumentContext(), 109),
              StatusLineGeometry(host.DocumentContext(), 105));
    EXPECT_EQ(StatusLineGeometry(host.DocumentContext(), 113), nullptr);

    // Flagging the page with hints 1 and 2 active makes the call return true and moves the text
    // back to the measured place.
    Flag(IDD_BASICS, true, {1, 2});
    EXPECT_TRUE(ShowHintText(page, host.DocumentContext(), IDD_BASICS));
    EXPECT_TRUE(SameRect(PlaceOf(page, IDC_HINT_TEXT), text)) << "back at its place";
    EXPECT_FALSE(Hidden(page, IDC_HINT_ICON));
    // The escaped \n of hint 1 becomes CR LF, and the two hints are separated by CR LF and a
    // further LF, as the expected string shows.
    EXPECT_EQ(TextOf(page, IDC_HINT_TEXT),
              u"Sizes differ:\r\nthe pages are scaled.\r\n\nSecured job.");
}

TEST_F(StatusLineTest, EachMessageIsShownOnceAndTheLineIsCut) {
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    // Two table entries now name message 1; the expectation below shows its text only once.
    StatusHints[1].message = 1;
    Flag(IDD_BASICS, true, {1});
    ShowHintText(page, host.DocumentContext(), IDD_BASICS);
    EXPECT_EQ(TextOf(page, IDC_HINT_TEXT), u"Sizes differ:\r\nthe pages are scaled.");

    SetHint(1, std::u16string(300, u'a'));
    StatusHints[1].message = 2;
    SetHint(2, std::u16string(300, u'b'));
    Flag(IDD_BASICS, true, {1, 2});
    ShowHintText(page, host.DocumentContext(), IDD_BASICS);
    // Two hints of 300 characters each, 600 in all with the separator, are cut to 511 characters.
    EXPECT_EQ(TextOf(page, IDC_HINT_TEXT).size(), 511u);

    Flag(IDD_BASICS, true, {});
    ShowHintText(page, host.DocumentContext(), IDD_BASICS);
    // A flagged page with no active hint gets an empty text, but the line stays at its place
    // rather than being collapsed.
    EXPECT_EQ(TextOf(page, IDC_HINT_TEXT), u"") << "flagged without active hints";
    EXPECT_FALSE(Hidden(page, IDC_HINT_TEXT));
}

TEST_F(StatusLineTest, ADialogWithoutPlacesKeepsItsControlsWhereTheyAre) {
    HWND dialog = OpenPage(IDD_BASICS, ModelPageProc);
    // 117 is a dialog number for which no status-line place is recorded, so only the text may
    // change.
    constexpr int kCustomSize = 117;
    SetDlgItemTextW(dialog, IDC_HINT_TEXT, u"earlier");
    MoveWindow(GetDlgItem(dialog, IDC_HINT_TEXT), 5, 5, 50, 20, FALSE);
    Flag(kCustomSize, false, {1});
    // Not flagged: neither the earlier text nor the hand-set place is touched.
    ShowHintText(dialog, host.DocumentContext(), kCustomSize);
    EXPECT_EQ(TextOf(dialog, IDC_HINT_TEXT), u"earlier");
    EXPECT_TRUE(SameRect(PlaceOf(dialog, IDC_HINT_TEXT), RECT{5, 5, 55, 25}));
    // Flagged with hint 2: the text is replaced while the control stays at 5,5 to 55,25.
    Flag(kCustomSize, true, {2});
    ShowHintText(dialog, host.DocumentContext(), kCustomSize);
    EXPECT_EQ(TextOf(dialog, IDC_HINT_TEXT), u"Secured job.");
    EXPECT_TRUE(SameRect(PlaceOf(dialog, IDC_HINT_TEXT), RECT{5, 5, 55, 25}));
}

TEST_F(StatusLineTest, TheIconsPlaceIsAtLeastTheIconsSize) {
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    // A 4 by 6 icon control at 100,100 has its centre at 102,103.
    MoveWindow(GetDlgItem(page, IDC_HINT_ICON), 100, 100, 4, 6, FALSE);
    alignas(8) HintAreaGeometry geometry{};
    MeasureStatusLine(page, &geometry);
    // The measured place is 20 by 20 around the centre 102,103: 102-10=92, 103-10=93, 102+10=112,
    // 103+10=113.
    EXPECT_TRUE(SameRect(geometry.IconRect, RECT{92, 93, 112, 113}))
        << geometry.IconRect.left << "," << geometry.IconRect.top << "," << geometry.IconRect.right
        << "," << geometry.IconRect.bottom;
    // Clearing the rectangle and measuring again shows that the first call marked the record as
    // measured; the second call leaves it empty.
    geometry.IconRect = RECT{};
    MeasureStatusLine(page, &geometry);
    EXPECT_TRUE(SameRect(geometry.IconRect, RECT{})) << "measured once";
}

TEST_F(StatusLineTest, TheIconIsItsImageOverItsMaskCentred) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // A 40 by 40 surface, so a 20 by 20 icon centred on it lands at 10,10 to 30,30.
    HBITMAP surface = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, surface);
    DRAWITEMSTRUCT item{};
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 40, 40};
    qd::ClearDrawJournal();
    // The window argument is null here, so only the DRAWITEMSTRUCT's DC and rectangle are used.
    DrawHintIcon(nullptr, &item);
    std::vector<std::pair<DWORD, WORD>> blits;
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if (record.call == "BitBlt") {
            blits.push_back({record.rop, record.sourceId});
            EXPECT_TRUE(SameRect(record.rect, RECT{10, 10, 30, 30}));
        }
    // The order matters: SRCAND with the mask clears the icon's shape, and SRCINVERT with the
    // image then paints the icon into it.
    EXPECT_EQ(blits, (std::vector<std::pair<DWORD, WORD>>{{SRCAND, IDB_QDIMG_STATUS_ICON_MASK},
                                                          {SRCINVERT, IDB_QDIMG_STATUS_ICON}}));
    EXPECT_EQ(qd::PixelAt(dc, 20, 20), RGB(255, 255, 255)) << "the white i at the centre";
    DeleteDC(dc);
    DeleteObject(surface);
}

class ViewTooltipTest : public PageTest {
protected:
    // A point inside a cell of the summary pane, in the page's client coordinates.
    POINT InCell(HWND page, POINT cellPoint) {
        // Maps a point given relative to the summary pane into the page's client coordinates,
        // where the tooltip tools are registered.
        MapWindowPoints(GetDlgItem(page, IDC_SUMMARY_PANE), page, &cellPoint, 1);
        return cellPoint;
    }
};

TEST_F(ViewTooltipTest, ACellShowsItsTipAndOneToolFollowsItsText) {
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    HWND tooltip = CreateTooltipWindow(page);
    ASSERT_NE(tooltip, nullptr);
    // The tool covers 0,0 to 16,16 of the cell, so 8,8 lies inside it and 20,8 lies outside.
    AddViewTooltip(page, tooltip, RECT{0, 0, 16, 16}, 1);
    EXPECT_EQ(qd::TooltipTextAt(tooltip, page, InCell(page, {8, 8})),
              std::optional<std::u16string>(Text(MessageSlot(kViewTipMessages, 1))));
    EXPECT_EQ(qd::TooltipTextAt(tooltip, page, InCell(page, {20, 8})), std::nullopt);
    // Adding a second tip for the same cell replaces the text of the existing tool instead of
    // adding a new one, so the count stays 1.
    AddViewTooltip(page, tooltip, RECT{0, 0, 16, 16}, 2);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(qd::TooltipTextAt(tooltip, page, InCell(page, {8, 8})),
              std::optional<std::u16string>(Text(MessageSlot(kViewTipMessages, 2))));
}

TEST_F(ViewTooltipTest, WatermarkTipsNameTheWatermarkWithoutReadingFurtherDirectives) {
    // Tip 62 takes the watermark name from the settings record.
    lstrcpynW(host.settings.WatermarkRecord.Name, u"Draft", 32);
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    HWND tooltip = CreateTooltipWindow(page);
    AddViewTooltip(page, tooltip, RECT{0, 0, 16, 16}, 62);
    EXPECT_EQ(qd::TooltipTextAt(tooltip, page, InCell(page, {8, 8})),
              std::optional<std::u16string>(u"Watermark: Draft"));
    // Only the first %s is filled with the name; the second %s and %d%% are left as literal text,
    // so no further arguments are read from the format.
    lstrcpynW(MessageSlot(kViewTipMessages, 61), u"%s %s %d%%", kMessageSlotChars);
    AddViewTooltip(page, tooltip, RECT{0, 0, 16, 16}, 61);
    EXPECT_EQ(qd::TooltipTextAt(tooltip, page, InCell(page, {8, 8})),
              std::optional<std::u16string>(u"Draft %s %d%%"));

    // A page created with a procedure that does nothing has no stored context.
    HWND bare = CreateDialogParamW(
        templates, MAKEINTRESOURCEW(IDD_BASICS), sheet,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    HWND bareTooltip = CreateTooltipWindow(bare);
    AddViewTooltip(bare, bareTooltip, RECT{0, 0, 16, 16}, 62);
    // A call with null page and tooltip handles adds no tool anywhere.
    AddViewTooltip(nullptr, nullptr, RECT{0, 0, 16, 16}, 1);
    EXPECT_EQ(SendMessageW(bareTooltip, TTM_GETTOOLCOUNT, 0, 0), 0) << "no context, no tool";
}

} // namespace
} // namespace qdtest
