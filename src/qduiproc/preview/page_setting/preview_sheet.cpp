/*
 * Places the sheet of output paper in the preview and draws the document, the N-up frame and the
 * border lines on its printable page. DrawPreviewSheet picks a sheet picture by orientation, N-up
 * and booklet style, then centres the printable page below the caption band. Its page rectangle
 * and turned flag are then meant for DrawDocumentIcon and DrawNupFrame, which choose bitmaps by
 * N-up, colour, zoom and turn and centre them on that page. DrawNupFrame returns the cell area
 * that page numbers and watermark stars use.
 */
#include "preview_layers.h"

#include "preview/picture_bitmaps.h"
#include "settings/paper_area.h"

#include <common/binding_edge.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBackground = 204;
// Pixels kept at the top of the area for the captions; the sheet is centred in the rest.
constexpr int kCaptionBand = 27;

struct SheetPicture {
    int image;
    RECT insets; // of the printable page inside the bitmap
    bool turned;
};

constexpr SheetPicture kUpright{213, {0, 0, 4, 4}, false};
constexpr SheetPicture kTurned{215, {0, 0, 4, 4}, true};
constexpr SheetPicture kBookletPortrait{205, {0, 0, 6, 15}, false};
constexpr SheetPicture kBookletPortraitRight{207, {2, 0, 4, 15}, false};
constexpr SheetPicture kBookletLandscape{209, {11, 0, 4, 6}, true};
constexpr SheetPicture kBookletLandscapeBottom{211, {0, 2, 15, 4}, true};

// Returns nullptr, so no sheet is drawn, for an orientation that is neither portrait nor
// landscape, or for a booklet NupStyle outside 8 to 11.
const SheetPicture* SheetOf(const DocSettings& s) {
    bool portrait = s.Orientation == kOrientationPortrait;
    if (!portrait && s.Orientation != kOrientationLandscape)
        return nullptr;
    if (s.Nup != kNupBooklet)
        return IsSheetTurned(s) ? &kTurned : &kUpright;
    switch (s.NupStyle) {
    case 8:
    case 10:
        return portrait ? &kBookletPortrait : &kBookletLandscape;
    case 9:
        return portrait ? &kBookletPortraitRight : &kBookletLandscape;
    case 11:
        return portrait ? &kBookletPortrait : &kBookletLandscapeBottom;
    default:
        return nullptr;
    }
}

// The document's bitmaps by N-up (1-up and booklet share a row): [colour, grey][normal,
// reduced, enlarged][upright, turned].
constexpr int kDocumentIcons[6][2][3][2] = {
    {{{217, 219}, {230, 231}, {246, 247}}, {{260, 259}, {272, 271}, {284, 283}}},
    {{{220, 221}, {236, 237}, {248, 249}}, {{262, 261}, {274, 273}, {286, 285}}},
    {{{222, 223}, {238, 239}, {250, 251}}, {{264, 263}, {276, 275}, {288, 287}}},
    {{{224, 225}, {240, 241}, {252, 253}}, {{266, 265}, {278, 277}, {290, 289}}},
    {{{226, 227}, {242, 243}, {254, 255}}, {{268, 267}, {280, 279}, {292, 291}}},
    {{{228, 229}, {244, 245}, {256, 258}}, {{270, 269}, {282, 281}, {294, 293}}},
};

enum ZoomClass { kNormal, kReduced, kEnlarged };

// A nonzero Zoom counts as normal; otherwise ZoomNum is compared with the automatic zoom: with a
// fit of 80, 70 is reduced, 90 is enlarged and 80 is normal.
ZoomClass ZoomOf(const DocSettings& s) {
    if (s.Zoom)
        return kNormal;
    int32_t fit = ComputeAutoZoom(s);
    if (s.ZoomNum < fit)
        return kReduced;
    return s.ZoomNum > fit ? kEnlarged : kNormal;
}

// The frame (upright / turned) and, by N-up, the border lines of its cells.
constexpr int kFrame[2] = {296, 295};
// Row 0 is for 1-up, which DrawNupFrame never reaches; the columns are upright then turned, as in
// kFrame.
constexpr int kBorders[6][2] = {{0, 0}, {298, 297}, {300, 299}, {302, 301}, {304, 303}, {306, 305}};

// Integer halving leaves an odd spare pixel on the right or bottom.
RECT CentredOn(const RECT& r, SIZE size) {
    int left = r.left + (r.right - r.left - size.cx) / 2;
    int top = r.top + (r.bottom - r.top - size.cy) / 2;
    return {left, top, left + size.cx, top + size.cy};
}

} // namespace

bool IsSheetTurned(const DocSettings& settings) {
    bool twoOrSix = settings.Nup == kNup2 || settings.Nup == kNup6;
    // Turned when landscape and 2-up/6-up differ: portrait 2-up is turned, landscape 2-up is
    // upright and landscape 4-up is turned.
    return (settings.Orientation == kOrientationLandscape) != twoOrSix;
}

int BindingCorner(const DocSettings& settings) {
    int corner = -1;
    ResolveBindingEdge(&settings, &corner);
    return corner;
}

void DrawPreviewBackground(HDC dc, const RECT& area) {
    LibraryBitmap tile(kBackground);
    SIZE size = tile.Size();
    // A zero-sized tile would never advance the loops below, so it is rejected.
    if (!tile || size.cx <= 0 || size.cy <= 0)
        return;
    HDC source = CreateCompatibleDC(dc);
    if (!source)
        return;
    HGDIOBJ old = SelectObject(source, tile.Handle());
    // The min clips the last tiles; a 64-pixel tile over a 150-pixel area goes at offsets 0, 64
    // and 128, the last one 22 wide.
    for (int y = area.top; y < area.bottom; y += size.cy)
        for (int x = area.left; x < area.right; x += size.cx)
            BitBlt(dc, x, y, std::min<int>(size.cx, area.right - x),
                   std::min<int>(size.cy, area.bottom - y), source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

PreviewSheet DrawPreviewSheet(HDC dc, const RECT& area, const DocSettings& settings) {
    // The sheet and page stay zero when no picture or bitmap is found, while turned keeps
    // IsSheetTurned's answer.
    PreviewSheet result{};
    result.turned = IsSheetTurned(settings);
    const SheetPicture* picture = SheetOf(settings);
    if (!picture)
        return result;
    LibraryBitmap image(picture->image);
    LibraryBitmap mask(picture->image + 1);
    if (!image || !mask)
        return result;
    SIZE size = image.Size();
    const RECT& in = picture->insets;
    // This centres the printable page rather than the bitmap: with an area 200 wide, insets 0 and
    // 4, and a 104-pixel image, x is 50 and the page spans 50 to 150. The same is done vertically
    // below kCaptionBand.
    int x = area.left + (std::abs(area.right - area.left) + in.right - size.cx - in.left) / 2;
    int y = area.top + kCaptionBand +
            (std::abs(area.bottom - area.top) + in.bottom - size.cy - in.top - kCaptionBand) / 2;
    BlitMasked(dc, image.Handle(), mask.Handle(), x, y);
    result.sheet = {x, y, x + size.cx, y + size.cy};
    result.page = {x + in.left, y + in.top, x + size.cx - in.right, y + size.cy - in.bottom};
    // For booklets, the turn comes from the picture, which follows the orientation, not from
    // IsSheetTurned.
    result.turned = picture->turned;
    return result;
}

void DrawDocumentIcon(HDC dc, const RECT& page, const DocSettings& settings, bool turned) {
    // Booklets use the 1-up row; layouts past kNup16 have no row.
    int layout = settings.Nup == kNupBooklet ? 0 : settings.Nup;
    if (layout > kNup16)
        return;
    bool grey = settings.SelectColor != 0;
    LibraryBitmap icon(kDocumentIcons[layout][grey][ZoomOf(settings)][turned]);
    if (!icon)
        return;
    RECT place = CentredOn(page, icon.Size());
    BlitBitmap(dc, icon.Handle(), place.left, place.top, SRCCOPY);
}

RECT DrawNupFrame(HDC dc, const RECT& page, const DocSettings& settings, bool turned) {
    LibraryBitmap frame(kFrame[turned]);
    RECT cells = CentredOn(page, frame.Size());
    // The cell area is returned even when nothing is drawn; a missing frame has size 0 x 0, which
    // gives an empty rectangle at the page centre.
    if (!frame || settings.Nup == kNup1 || settings.Nup > kNupBooklet || !settings.BorderLine)
        return cells;
    BlitBitmap(dc, frame.Handle(), cells.left, cells.top, SRCAND);
    if (settings.Nup == kNupBooklet)
        return cells; // a booklet's frame has no cells to divide
    LibraryBitmap borders(kBorders[settings.Nup][turned]);
    if (!borders)
        return cells;
    RECT place = CentredOn(page, borders.Size());
    // In 2-up the border bitmap starts at the page's middle, horizontally when turned and
    // vertically when upright.
    if (settings.Nup == kNup2 && turned)
        place.left = (page.left + page.right) / 2;
    else if (settings.Nup == kNup2)
        place.top = (page.top + page.bottom) / 2;
    BlitBitmap(dc, borders.Handle(), place.left, place.top, SRCAND);
    return cells;
}
