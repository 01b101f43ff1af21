#include "picture_inks.h"
#include "quality_cover_art.h"

namespace qualityart {
namespace {

constexpr int kSheetWidth = 15, kSheetHeight = 20;

Box SheetAt(int cell, int x, int y) {
    int top = cell * kCell + y;
    return {x, top, x + kSheetWidth, top + kSheetHeight};
}

void PrintedPage(Canvas& c, Box sheet) {
    c.Panel(sheet, kPaper, kOutline);
    for (int y = sheet.top + 3; y + 2 < sheet.bottom; y += 3)
        c.Fill({sheet.left + 3, y, sheet.right - 3, y + 1}, kTextGrey);
}

// Three pages of the document, the first in front with its top left corner at (x, y), falling
// back towards the top right.
void DocumentStack(Canvas& c, int cell, int x = 9, int y = 8) {
    for (int i = 2; i >= 0; --i)
        PrintedPage(c, SheetAt(cell, x + 3 * i, y - 3 * i));
}

void CoverSheet(Canvas& c, Box sheet, bool printed) {
    c.Panel(sheet, kCoverStock, kOutline);
    if (!printed)
        return;
    c.Fill({sheet.left + 3, sheet.top + 3, sheet.right - 3, sheet.top + 5}, kDeepBlue);
    c.Disc((sheet.left + sheet.right) / 2, sheet.top + 11, 3, kOrange);
    c.Fill({sheet.left + 4, sheet.bottom - 4, sheet.right - 4, sheet.bottom - 3}, kDeepBlue);
}

void Film(Canvas& c, Box sheet) {
    c.Panel(sheet, kFilm, kFilmEdge);
    c.Disc(sheet.left + 6, sheet.top + 7, 3, kRed);
    c.Fill({sheet.left + 3, sheet.bottom - 6, sheet.right - 3, sheet.bottom - 4}, kBlue);
}

} // namespace

void DrawFrontCoverStrip(Canvas& c) {
    for (int cell = 0; cell < 3; ++cell) {
        DocumentStack(c, cell);
        if (cell > 0)
            CoverSheet(c, SheetAt(cell, 5, 11), cell == 2);
    }
}

// The stack sits lower left, so that the back cover shows above and beside its last page.
void DrawBackCoverStrip(Canvas& c) {
    for (int cell = 0; cell < 3; ++cell) {
        if (cell > 0) {
            Box back = SheetAt(cell, 15, 1);
            CoverSheet(c, back, false);
            if (cell == 2)
                c.Fill({back.left + 3, back.top + 1, back.right - 2, back.top + 3}, kDeepBlue);
        }
        DocumentStack(c, cell, 5, 11);
    }
}

void DrawInterleaveStrip(Canvas& c) {
    for (int i = 2; i >= 0; --i)
        Film(c, SheetAt(0, 9 + 3 * i, 8 - 3 * i));
    for (int i = 4; i >= 0; --i) {
        Box sheet = SheetAt(1, 6 + 3 * i, 10 - 2 * i);
        if (i % 2)
            c.Panel(sheet, kPaper, kOutline);
        else
            Film(c, sheet);
    }
}

} // namespace qualityart
