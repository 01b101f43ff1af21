/*
 * Draws the watermark in the page-setting preview as eight asterisks per N-up cell, using a font
 * rotated to the watermark's angle and the watermark's colour, paled or greyed as the settings
 * ask. The cell area is split into a grid by N-up and turn. Each string is centred in its cell,
 * shifted a third toward the side the watermark's position names, and clipped to the cell. The
 * DC's font, text colour and background mode are restored afterwards.
 */
#include "preview_layers.h"

#include "preview/watermark/angle_tables.h"

namespace {

constexpr WCHAR kStars[] = u"********";
constexpr int kStarCount = 8;
constexpr int kFullCircle = 3600; // tenths of a degree
constexpr int kNearEdge = 34, kEdge = 100;

struct StarGrid {
    int columns, rows;
    int points;
};

// Columns, rows and the stars' size in points by N-up, on a turned and an upright sheet.
StarGrid GridOf(uint8_t nup, bool turned) {
    switch (nup) {
    case kNup2:
        return turned ? StarGrid{2, 1, 6} : StarGrid{1, 2, 6};
    case kNup4:
        return {2, 2, 4};
    case kNup6:
        return turned ? StarGrid{3, 2, 4} : StarGrid{2, 3, 4};
    case kNup9:
        return {3, 3, 3};
    case kNup16:
        return {4, 4, 2};
    default:
        return {1, 1, 10};
    }
}

// One full circle is added or subtracted once: -45 gives 3150 and 400 gives 400.
int Escapement(int16_t degrees) {
    int e = degrees * 10;
    if (e < 0)
        e += kFullCircle;
    else if (e > kFullCircle)
        e -= kFullCircle;
    return e;
}

COLORREF StarColour(const DocSettings& settings) {
    uint32_t colour = settings.WatermarkRecord.Color;
    int channels[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    // Transparency halves each channel and adds 125, so 200 becomes 225 and 0 becomes 125.
    if (settings.WM_Transparent)
        for (int& v : channels)
            v = v / 2 + 125;
    if (settings.SelectColor == 1) {
        // Weighted grey: pure red (255, 0, 0) gives 76.
        int grey = (30 * channels[0] + 59 * channels[1] + 11 * channels[2]) / 100;
        return RGB(grey, grey, grey);
    }
    return RGB(channels[0], channels[1], channels[2]);
}

// A third of the cell toward the side the watermark is placed near, 0 in the middle.
int Shift(int32_t position, int third) {
    if (position >= -kEdge && position <= -kNearEdge)
        return -third;
    if (position >= kNearEdge && position <= kEdge)
        return third;
    return 0;
}

void DrawStarsInCell(HDC dc, const RECT& cell, int angle, const WatermarkRecord& watermark) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, kStars, kStarCount, &extent);
    int w2 = extent.cx / 2, h2 = extent.cy / 2;
    int sine = SinTenths(static_cast<uint32_t>(angle));
    int cosine = CosTenths(static_cast<uint32_t>(angle));
    int width = cell.right - cell.left, height = cell.bottom - cell.top;
    // The text origin is the string's rotated start, so it is moved back by the half-width and
    // half-height turned through the angle (the products divided by 1000), which puts the string's
    // middle near the cell centre.
    int x = cell.left + width / 2 + (-sine * h2 - cosine * w2) / 1000;
    int y = cell.top + height / 2 + (w2 * sine - cosine * h2) / 1000;
    x += Shift(watermark.PositionX, width / 3);
    // Subtracted, so a positive PositionY moves the stars up; a cell 90 high with PositionY 50
    // moves them 30 up.
    y -= Shift(watermark.PositionY, height / 3);
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &cell, kStars, kStarCount, nullptr);
}

} // namespace

void DrawWatermarkStars(HDC dc, const RECT& cells, const DocSettings& settings, bool turned) {
    if (settings.Watermark == 0)
        return;
    StarGrid grid = GridOf(settings.Nup, turned);
    WatermarkRecord watermark = settings.WatermarkRecord;
    int angle = Escapement(watermark.Angle);
    LOGFONTW logFont{};
    // The negative height asks for character height; 10 points at 96 dpi gives -13.
    logFont.lfHeight = -MulDiv(grid.points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfPitchAndFamily = FF_MODERN;
    logFont.lfEscapement = angle;
    logFont.lfOrientation = angle;
    HFONT font = CreateFontIndirectW(&logFont);
    if (!font)
        return;
    HGDIOBJ oldFont = SelectObject(dc, font);
    COLORREF oldColour = SetTextColor(dc, StarColour(settings));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    int width = cells.right - cells.left, height = cells.bottom - cells.top;
    for (int i = 0; i < grid.columns; ++i)
        for (int j = 0; j < grid.rows; ++j) {
            // MulDiv rounds each edge so the cells tile without gaps; width 100 in 3 columns gives
            // edges 0, 33, 67 and 100.
            RECT cell{cells.left + MulDiv(width, i, grid.columns),
                      cells.top + MulDiv(height, j, grid.rows),
                      cells.left + MulDiv(width, i + 1, grid.columns),
                      cells.top + MulDiv(height, j + 1, grid.rows)};
            DrawStarsInCell(dc, cell, angle, watermark);
        }
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
    SelectObject(dc, oldFont);
    // The font is deleted only after it has been deselected.
    DeleteObject(font);
}
