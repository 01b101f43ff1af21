// The cells of the summary panel: which picture and tooltip each setting shows, and how a
// picture fits its cell.
#pragma once

#include <windows.h>

#include <common/doc_settings.h>

// The panel's grid: 4 columns and 3 rows inside the item less 2 pixels on each side.
struct SummaryGrid {
    explicit SummaryGrid(const RECT& item);
    RECT Cell(int column, int row) const;

    RECT item;
    int width, height;
};

// Where the picture goes: scaled down (aspect kept, centred) when the cell is too small for
// it, else at its own size at the cell's top-left corner.
RECT FitPictureInCell(const RECT& cell, SIZE picture);
// The image over its mask in the cell and, when `addTooltip` is set, the tip over the
// picture; a picture that fails to load leaves the cell empty.
void DrawSummaryCell(HWND page, HWND tooltip, int tip, bool addTooltip, HDC dc, const RECT& cell,
                     int image, int mask);

void DrawRetentionCell(HDC dc, const SummaryGrid& cells, HWND page, HWND tooltip,
                       const DocSettings& settings);
void DrawFinishingCells(HDC dc, const SummaryGrid& cells, HWND page, HWND tooltip,
                        const DocSettings& settings);
void DrawWatermarkCell(HDC dc, const SummaryGrid& cells, HWND page, HWND tooltip,
                       const DocSettings& settings);
void DrawExposureCell(HDC dc, const SummaryGrid& cells, HWND page, HWND tooltip,
                      const DocSettings& settings);
