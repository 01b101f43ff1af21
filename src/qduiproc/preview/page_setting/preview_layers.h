// The layers of the page-setting preview, drawn in order into the off-screen panel: the
// background, the sheet of output paper, the document on it with its N-up frame and page
// numbers, the finishing marks, the watermark and the captions.
#pragma once

#include <windows.h>

#include <common/doc_settings.h>

inline constexpr uint8_t kNup1 = 0, kNup4 = 2, kNup9 = 4, kNup16 = 5;

// Where the sheet went: the printable page inside it, the whole sheet, and whether it lies
// turned (in landscape). All zero when no sheet fits the settings.
struct PreviewSheet {
    RECT page;
    RECT sheet;
    bool turned;
};

// Whether the settings put the document on a turned sheet: a portrait document in 2-up or
// 6-up, a landscape one in any other layout; a booklet lies turned when it is landscape.
bool IsSheetTurned(const DocSettings& settings);
// The binding corner code of the settings (0, 1, 6 left, right, top edge of an upright
// sheet; 4, 5, 2 of a turned one).
int BindingCorner(const DocSettings& settings);

// Bitmap 204 tiled over the area from its top-left corner, the last tiles cut to the area.
void DrawPreviewBackground(HDC dc, const RECT& area);
// The sheet over its mask, its printable page centred across the area and in the part of
// it below the captions' band.
PreviewSheet DrawPreviewSheet(HDC dc, const RECT& area, const DocSettings& settings);
// The document of the N-up layout and zoom, in colour or grey, centred on the page.
void DrawDocumentIcon(HDC dc, const RECT& page, const DocSettings& settings, bool turned);
// The cell area (the frame bitmap's place centred on the page); with border lines set, draws
// the frame for every layout but 1-up, and the border lines between the cells of N-up.
RECT DrawNupFrame(HDC dc, const RECT& page, const DocSettings& settings, bool turned);

struct NumberedCell {
    RECT cell;
    int number;
};
// At most four cells carry a page number: the corners of a grid.
struct NumberedCells {
    NumberedCell cells[4];
    int count;
};
// The cells that carry page numbers in the cell area, for the layout and N-up order.
NumberedCells PageNumberCells(const RECT& cells, const DocSettings& settings, bool turned);
// Each number's picture centred across its cell, its bottom 1 pixel above the cell's;
// numbers without a picture are skipped.
void DrawPageNumbers(HDC dc, const NumberedCells& cells);

void DrawBindingMark(HDC dc, const RECT& page, const DocSettings& settings);
void DrawPunchMark(HDC dc, const RECT& page, const DocSettings& settings);
void DrawStapleMark(HDC dc, const RECT& page, const DocSettings& settings);
// The overlay badge, when the settings name an overlay and the hard disk is installed.
void DrawCentreBadge(HDC dc, const RECT& page, const DocSettings& settings, bool turned,
                     bool hardDisk);
void DrawDuplexBadge(HDC dc, const RECT& page, const DocSettings& settings);
// Rows of stars in each N-up cell, in the watermark's colour and angle.
void DrawWatermarkStars(HDC dc, const RECT& cells, const DocSettings& settings, bool turned);
