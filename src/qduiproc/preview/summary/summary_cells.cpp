/*
 * Draws the summary panel's cells. Each setting's value selects a CellPicture (image, mask and
 * tooltip numbers) from a table or a fixed entry. DrawSummaryCell loads both bitmaps, fits them
 * into a SummaryGrid cell, blends mask then image onto the DC and registers a tooltip over the
 * drawn area. Retention sits at column 0 of row 0; fold, front cover, back cover and interleave
 * run along row 1; watermark and exposure sit at columns 1 and 2 of row 2.
 */
#include "summary_cells.h"

#include "pages/page_tooltips.h"
#include "preview/picture_bitmaps.h"

#include <algorithm>
#include <span>

namespace {

constexpr int kInset = 2;
constexpr int kColumns = 4, kRows = 3;

// Holds the bitmap numbers of the image and its mask, and the number of the tooltip shown over it.
struct CellPicture {
    int image, mask, tip;
};

// The pictures of each setting, indexed by its value; a value past the table has none.
constexpr CellPicture kRetention[] = {
    {337, 338, 2}, {339, 340, 3}, {343, 344, 4}, {347, 348, 5}, {345, 346, 6}};
constexpr CellPicture kOverlayCreation{341, 342, 1};
constexpr CellPicture kSecuredBase{337, 338, 0};
// At this JobRetention value the secured base picture is drawn under the table's own picture.
constexpr uint8_t kSecuredJob = 3;
constexpr CellPicture kFold[] = {{487, 488, 90}, {493, 494, 93}, {489, 490, 91}, {491, 492, 92}};
constexpr CellPicture kFrontCover[] = {
    {349, 350, 20}, {351, 352, 21}, {353, 354, 24}, {353, 354, 22}, {355, 356, 23}};
constexpr CellPicture kBackCover[] = {
    {367, 368, 30}, {369, 370, 31}, {371, 378, 34}, {371, 378, 32}, {372, 373, 33}};
constexpr CellPicture kInterleave[] = {{374, 375, 40}, {376, 375, 41}, {377, 375, 42}};
constexpr CellPicture kNoWatermark{384, 387, 60};
constexpr CellPicture kSolidWatermark{385, 387, 62};
constexpr CellPicture kTransparentWatermark{386, 387, 61};
// Exposure 1 to 5: the colour image, its grey one higher, the mask two higher; tips 71 to
// 75 in colour, 81 to 85 in grey.
constexpr int kFirstExposureImage = 388;
constexpr int kColourExposureTip = 70, kGreyExposureTip = 80;
constexpr uint8_t kGreySelected = 1;

void DrawPicture(HDC dc, const RECT& cell, HWND page, HWND tooltip, const CellPicture& picture,
                 bool addTooltip = true) {
    DrawSummaryCell(page, tooltip, picture.tip, addTooltip, dc, cell, picture.image, picture.mask);
}

// A value at or past the table's end draws nothing, so the cell stays white.
void DrawTableCell(HDC dc, const RECT& cell, HWND page, HWND tooltip,
                   std::span<const CellPicture> table, unsigned value) {
    if (value < table.size())
        DrawPicture(dc, cell, page, tooltip, table[value]);
}

// Stretches the whole bitmap, whatever its size, over place with the given raster op; the bitmap
// is selected out again before the memory DC is deleted.
void StretchWhole(HDC dc, const RECT& place, HBITMAP bitmap, SIZE size, DWORD rop) {
    HDC source = CreateCompatibleDC(dc);
    if (!source)
        return;
    HGDIOBJ old = SelectObject(source, bitmap);
    StretchBlt(dc, place.left, place.top, place.right - place.left, place.bottom - place.top,
               source, 0, 0, size.cx, size.cy, rop);
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace

// Integer division leaves any remainder at the right and bottom. For example, a 200 by 150 item
// gives 49 by 48 cells, and Cell(1, 2) is {51, 98, 100, 146}.
SummaryGrid::SummaryGrid(const RECT& item)
    : item(item), width((item.right - item.left - 2 * kInset) / kColumns),
      height((item.bottom - item.top - 2 * kInset) / kRows) {}

RECT SummaryGrid::Cell(int column, int row) const {
    int left = item.left + kInset + column * width;
    int top = item.top + kInset + row * height;
    return {left, top, left + width, top + height};
}

// For example, a 40 by 30 cell and a 48 by 32 picture give scale = min(0.833, 0.9375); the picture
// becomes 40 by 26 and sits 2 pixels down, centred.
RECT FitPictureInCell(const RECT& cell, SIZE picture) {
    int width = cell.right - cell.left, height = cell.bottom - cell.top;
    if (width >= picture.cx && height >= picture.cy)
        return {cell.left, cell.top, cell.left + picture.cx, cell.top + picture.cy};
    double scale = std::min(double(width) / picture.cx, double(height) / picture.cy);
    int fittedWidth = static_cast<int>(picture.cx * scale);
    int fittedHeight = static_cast<int>(picture.cy * scale);
    int left = cell.left + (width - fittedWidth) / 2;
    int top = cell.top + (height - fittedHeight) / 2;
    return {left, top, left + fittedWidth, top + fittedHeight};
}

void DrawSummaryCell(HWND page, HWND tooltip, int tip, bool addTooltip, HDC dc, const RECT& cell,
                     int image, int mask) {
    LibraryBitmap imageBitmap(image);
    LibraryBitmap maskBitmap(mask);
    if (!imageBitmap || !maskBitmap)
        return;
    SIZE size = imageBitmap.Size();
    RECT place = FitPictureInCell(cell, size);
    // The mask is ANDed in first so its black part clears the picture's area, then the image is
    // XORed over it. Both are stretched to the same place, so they line up even if their bitmap
    // sizes differ.
    StretchWhole(dc, place, maskBitmap.Handle(), maskBitmap.Size(), SRCAND);
    StretchWhole(dc, place, imageBitmap.Handle(), size, SRCINVERT);
    // The tooltip covers the drawn picture, not the whole cell.
    if (addTooltip)
        AddViewTooltip(page, tooltip, place, tip);
}

void DrawRetentionCell(HDC dc, const SummaryGrid& cells, HWND page, HWND tooltip,
                       const DocSettings& settings) {
    RECT cell = cells.Cell(0, 0);
    // Overlay creation overrides whatever retention is set.
    if (settings.OverlayCreate) {
        DrawPicture(dc, cell, page, tooltip, kOverlayCreation);
        return;
    }
    // For a secured job the base picture goes under the table's entry 3 without a tooltip of its
    // own, so only the entry's tip is added.
    if (settings.JobRetention == kSecuredJob)
        DrawPicture(dc, cell, page, tooltip, kSecuredBase, false);
    DrawTableCell(dc, cell, page, tooltip, kRetention, settings.JobRetention);
}

void DrawFinishingCells(HDC dc, const SummaryGrid& cells, HWND page, HWND tooltip,
                        const DocSettings& settings) {
    DrawTableCell(dc, cells.Cell(0, 1), page, tooltip, kFold, settings.Fold);
    DrawTableCell(dc, cells.Cell(1, 1), page, tooltip, kFrontCover, settings.FrontCover);
    DrawTableCell(dc, cells.Cell(2, 1), page, tooltip, kBackCover, settings.BackCover);
    DrawTableCell(dc, cells.Cell(3, 1), page, tooltip, kInterleave, settings.OHP_Interleave);
}

void DrawWatermarkCell(HDC dc, const SummaryGrid& cells, HWND page, HWND tooltip,
                       const DocSettings& settings) {
    // Watermark 0 shows the no-watermark picture; any other value picks the picture by
    // WM_Transparent.
    const CellPicture* picture = &kNoWatermark;
    if (settings.Watermark != 0)
        picture = settings.WM_Transparent ? &kTransparentWatermark : &kSolidWatermark;
    DrawPicture(dc, cells.Cell(1, 2), page, tooltip, *picture);
}

void DrawExposureCell(HDC dc, const SummaryGrid& cells, HWND page, HWND tooltip,
                      const DocSettings& settings) {
    // Exposure outside 2 to 5 counts as 1. For example, exposure 3 in grey gives image 395, mask
    // 396 and tip 83.
    int exposure = settings.Exposure >= 2 && settings.Exposure <= 5 ? settings.Exposure : 1;
    bool grey = settings.SelectColor == kGreySelected;
    int colourImage = kFirstExposureImage + 3 * (exposure - 1);
    CellPicture picture{colourImage + (grey ? 1 : 0), colourImage + 2,
                        (grey ? kGreyExposureTip : kColourExposureTip) + exposure};
    DrawPicture(dc, cells.Cell(2, 2), page, tooltip, picture);
}
