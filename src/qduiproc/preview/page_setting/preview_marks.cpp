/*
 * Draws the finishing marks and badges of the page-setting preview at the corners of the printable
 * page. BindingCorner's code selects one row from a table per mark; for punch and staple, the
 * setting's value then selects the column. Marks and badges are drawn over a mask whose bitmap id
 * is the image's id plus one, except binding marks, which are copied plainly. Booklets get no
 * binding, punch, staple or two-sided mark, and a corner code that matches no row draws nothing.
 */
#include "preview_layers.h"

#include "preview/picture_bitmaps.h"

#include <iterator>

namespace {

// The binding corner codes.
enum Corner {
    kUprightLeft = 0,
    kUprightRight = 1,
    kTurnedTop = 2,
    kTurnedLeft = 4,
    kTurnedRight = 5,
    kUprightTop = 6
};

// Columns past a table's range stay zero and are never read, because DrawValueMark indexes only
// value minus first for values in range.
struct CornerMark {
    int corner;
    int images[4]; // by the setting's value, from the first one the table covers
    bool right[4]; // placed at the page's top-right corner rather than its top-left
};

constexpr CornerMark kBindingMarks[] = {
    {kUprightLeft, {328}, {false}}, {kUprightRight, {328}, {true}}, {kTurnedTop, {327}, {false}},
    {kTurnedLeft, {330}, {false}},  {kTurnedRight, {330}, {true}},  {kUprightTop, {329}, {false}},
};

// Punch 2, 3 and 4.
constexpr CornerMark kPunchMarks[] = {
    {kUprightLeft, {423, 427, 431}, {}},
    {kUprightRight, {423, 427, 431}, {true, true, true}},
    {kTurnedTop, {421, 425, 429}, {}},
    {kTurnedLeft, {435, 439, 443}, {}},
    {kTurnedRight, {435, 439, 443}, {true, true, true}},
    {kUprightTop, {433, 437, 441}, {}},
};
// Punch 2 uses column 0 and Punch 4 uses column 2; for example, Punch 3 on kTurnedLeft draws image
// 439 over mask 440 at the top-left.
constexpr uint8_t kFirstPunch = 2, kLastPunch = 4;

// Staple 1 to 4.
constexpr CornerMark kStapleMarks[] = {
    {kUprightLeft, {447, 447, 447, 449}, {}},
    {kUprightRight, {453, 453, 453, 455}, {true, true, true, true}},
    {kTurnedTop, {445, 445, 451, 457}, {}},
    {kTurnedLeft, {445, 445, 445, 459}, {}},
    {kTurnedRight, {451, 451, 451, 461}, {false, true, true, true}},
    {kUprightTop, {447, 447, 453, 463}, {false, false, true, false}},
};
// Staple 1 uses column 0 and Staple 4 uses column 3; for example, Staple 3 on kUprightTop takes
// 453, whose right flag places it at the top-right.
constexpr uint8_t kFirstStaple = 1, kLastStaple = 4;

// The two-sided badge: image, and its offset from the corner it sits in (-1 a pixel in from
// the right edge or up from the bottom one).
struct DuplexBadge {
    int corner;
    int image;
    bool right, bottom;
};
constexpr DuplexBadge kDuplexBadges[] = {
    {kUprightLeft, 475, true, false},  {kUprightRight, 473, false, false},
    {kTurnedTop, 471, false, true},    {kTurnedLeft, 467, true, false},
    {kTurnedRight, 465, false, false}, {kUprightTop, 479, false, true},
};
constexpr uint8_t kOneSided = 1;
constexpr int kBadgeTurned = 331, kBadgeUpright = 332;

// The first row with the corner wins; it returns nullptr, so nothing is drawn, for a corner in no
// row, such as the -1 BindingCorner returns when the edge is not resolved.
const CornerMark* MarkAt(const CornerMark* marks, size_t count, int corner) {
    for (size_t i = 0; i < count; ++i)
        if (marks[i].corner == corner)
            return &marks[i];
    return nullptr;
}

RECT Inset1(const RECT& page) {
    return {page.left + 1, page.top + 1, page.right - 1, page.bottom - 1};
}

// The mark's picture at the inset page's top-left or top-right corner; plain marks are
// copied, the others drawn over their masks.
void DrawCornerMark(HDC dc, const RECT& page, const CornerMark& mark, int index, bool plain) {
    LibraryBitmap image(mark.images[index]);
    if (!image)
        return;
    // Marks sit one pixel inside the page; for a 20-pixel right-side mark on a page from 10 to
    // 110, inner.right is 109 and x is 89.
    RECT inner = Inset1(page);
    int x = mark.right[index] ? inner.right - image.Size().cx : inner.left;
    if (plain) {
        BlitBitmap(dc, image.Handle(), x, inner.top, SRCCOPY);
        return;
    }
    LibraryBitmap mask(mark.images[index] + 1);
    if (mask)
        BlitMasked(dc, image.Handle(), mask.Handle(), x, inner.top);
}

template <size_t N>
void DrawValueMark(HDC dc, const RECT& page, const DocSettings& settings,
                   const CornerMark (&marks)[N], int value, int first, int last) {
    // value - first is the column index, so out-of-range values must return before the table is
    // read.
    if (settings.Nup == kNupBooklet || value < first || value > last)
        return;
    if (const CornerMark* mark = MarkAt(marks, N, BindingCorner(settings)))
        DrawCornerMark(dc, page, *mark, value - first, false);
}

} // namespace

void DrawBindingMark(HDC dc, const RECT& page, const DocSettings& settings) {
    if (settings.Nup == kNupBooklet)
        return;
    if (const CornerMark* mark =
            MarkAt(kBindingMarks, std::size(kBindingMarks), BindingCorner(settings)))
        DrawCornerMark(dc, page, *mark, 0, true);
}

void DrawPunchMark(HDC dc, const RECT& page, const DocSettings& settings) {
    DrawValueMark(dc, page, settings, kPunchMarks, settings.Punch, kFirstPunch, kLastPunch);
}

void DrawStapleMark(HDC dc, const RECT& page, const DocSettings& settings) {
    DrawValueMark(dc, page, settings, kStapleMarks, settings.Staple, kFirstStaple, kLastStaple);
}

void DrawCentreBadge(HDC dc, const RECT& page, const DocSettings& settings, bool turned,
                     bool hardDisk) {
    if (!settings.OverlayName[0] || !hardDisk)
        return;
    LibraryBitmap badge(turned ? kBadgeTurned : kBadgeUpright);
    if (!badge)
        return;
    SIZE size = badge.Size();
    // SRCAND only darkens the page where the badge is dark, keeping what was drawn beneath.
    BlitBitmap(dc, badge.Handle(), page.left + (page.right - page.left - size.cx) / 2,
               page.top + (page.bottom - page.top - size.cy) / 2, SRCAND);
}

void DrawDuplexBadge(HDC dc, const RECT& page, const DocSettings& settings) {
    if (settings.Nup == kNupBooklet || settings.DoubleSides == kOneSided)
        return;
    int corner = BindingCorner(settings);
    // Only the first row for the corner is used; a missing image or mask ends the search without
    // drawing.
    for (const DuplexBadge& badge : kDuplexBadges) {
        if (badge.corner != corner)
            continue;
        LibraryBitmap image(badge.image);
        LibraryBitmap mask(badge.image + 1);
        if (!image || !mask)
            return;
        SIZE size = image.Size();
        // For example, a 16-pixel badge with right set on a page whose right edge is 200 starts at
        // 183.
        int x = badge.right ? page.right - size.cx - 1 : page.left + 1;
        int y = badge.bottom ? page.bottom - size.cy - 1 : page.top + 1;
        BlitMasked(dc, image.Handle(), mask.Handle(), x, y);
        return;
    }
}
