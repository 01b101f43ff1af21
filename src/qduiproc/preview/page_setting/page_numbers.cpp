/*
 * Decides which cells of an N-up sheet carry a page-number picture and which number each one gets,
 * then draws them. PageNumberCells picks the cells from the N-up count and style, numbering grids
 * only at their four corners. DrawPageNumbers paints each number as a masked bitmap.
 */
#include "preview_layers.h"

#include "preview/picture_bitmaps.h"

namespace {

// The number pictures: image, mask one higher.
struct NumberPicture {
    int number, image;
};
// Numbers without a row, such as 8, get no picture and are skipped when drawing.
constexpr NumberPicture kNumberPictures[] = {{1, 307}, {2, 309}, {3, 311}, {4, 313},  {5, 315},
                                             {6, 317}, {7, 319}, {9, 321}, {13, 323}, {16, 325}};

int NumberImage(int number) {
    for (const NumberPicture& picture : kNumberPictures)
        if (picture.number == number)
            return picture.image;
    return 0;
}

// N-up orders of the corner-numbered layouts: rows left to right, columns top to bottom,
// rows right to left, columns from the right.
constexpr uint8_t kFirstCornerStyle = 4, kLastCornerStyle = 7;

// Neighbouring cells share an edge because every edge comes from the same rounding-down formula: a
// 100-wide rectangle split into 3 columns gives 0-33, 33-66 and 66-100.
RECT Part(const RECT& r, int column, int columns, int row, int rows) {
    int w = r.right - r.left, h = r.bottom - r.top;
    return {r.left + w * column / columns, r.top + h * row / rows,
            r.left + w * (column + 1) / columns, r.top + h * (row + 1) / rows};
}

// The two halves of 2-up: side by side on a turned sheet (styles 0 and 1), one above the
// other on an upright one (styles 2 and 3).
NumberedCells TwoUpCells(const RECT& r, uint8_t style, bool turned) {
    uint8_t forward = turned ? 0 : 2;
    // A style that does not fit the sheet's turn numbers nothing. For example, upright style 3 is
    // reversed and puts 2 on the top half and 1 on the bottom.
    if (style != forward && style != forward + 1)
        return {};
    bool reversed = style == forward + 1;
    RECT first = turned ? Part(r, 0, 2, 0, 1) : Part(r, 0, 1, 0, 2);
    RECT second = turned ? Part(r, 1, 2, 0, 1) : Part(r, 0, 1, 1, 2);
    return {{{first, reversed ? 2 : 1}, {second, reversed ? 1 : 2}}, 2};
}

// The corner cells of a grid, numbered top-left, top-right, bottom-left, bottom-right.
NumberedCells CornerCells(const RECT& r, int columns, int rows, const int (&numbers)[4]) {
    return {{{Part(r, 0, columns, 0, rows), numbers[0]},
             {Part(r, columns - 1, columns, 0, rows), numbers[1]},
             {Part(r, 0, columns, rows - 1, rows), numbers[2]},
             {Part(r, columns - 1, columns, rows - 1, rows), numbers[3]}},
            4};
}

// The style must lie in 4..7, as the caller checks. For n = 3 (all = 9), style 4 numbers the
// corners 1, 3, 7, 9 (top-left, top-right, bottom-left, bottom-right), and style 5 numbers them 1,
// 7, 3, 9.
NumberedCells SquareCells(const RECT& r, uint8_t style, int n) {
    int all = n * n;
    const int orders[4][4] = {{1, n, all - n + 1, all},
                              {1, all - n + 1, n, all},
                              {n, 1, all, all - n + 1},
                              {all - n + 1, 1, all, n}};
    return CornerCells(r, n, n, orders[style - kFirstCornerStyle]);
}

NumberedCells SixUpCells(const RECT& r, uint8_t style, bool turned) {
    // A turned sheet lays 6-up out as 3 columns by 2 rows and an upright sheet as 2 by 3. With
    // style 4 their corners read 1, 3, 4, 6 and 1, 2, 5, 6.
    constexpr int kTurned[4][4] = {{1, 3, 4, 6}, {1, 5, 2, 6}, {3, 1, 6, 4}, {5, 1, 6, 2}};
    constexpr int kUpright[4][4] = {{1, 2, 5, 6}, {1, 4, 3, 6}, {2, 1, 6, 5}, {4, 1, 6, 3}};
    int order = style - kFirstCornerStyle;
    return turned ? CornerCells(r, 3, 2, kTurned[order]) : CornerCells(r, 2, 3, kUpright[order]);
}

} // namespace

NumberedCells PageNumberCells(const RECT& cells, const DocSettings& settings, bool turned) {
    uint8_t style = settings.NupStyle;
    bool cornerStyle = style >= kFirstCornerStyle && style <= kLastCornerStyle;
    switch (settings.Nup) {
    case kNup1:
    case kNupBooklet:
        // 1-up and booklet have one cell, numbered 1; a grid style outside the corner range
        // numbers nothing.
        return {{{cells, 1}}, 1};
    case kNup2:
        return TwoUpCells(cells, style, turned);
    case kNup4:
        return cornerStyle ? SquareCells(cells, style, 2) : NumberedCells{};
    case kNup6:
        return cornerStyle ? SixUpCells(cells, style, turned) : NumberedCells{};
    case kNup9:
        return cornerStyle ? SquareCells(cells, style, 3) : NumberedCells{};
    case kNup16:
        return cornerStyle ? SquareCells(cells, style, 4) : NumberedCells{};
    default:
        return {};
    }
}

void DrawPageNumbers(HDC dc, const NumberedCells& cells) {
    for (int i = 0; i < cells.count; ++i) {
        const NumberedCell& numbered = cells.cells[i];
        int id = NumberImage(numbered.number);
        if (!id)
            continue;
        LibraryBitmap image(id);
        LibraryBitmap mask(id + 1);
        if (!image || !mask)
            continue;
        SIZE size = image.Size();
        const RECT& cell = numbered.cell;
        // The picture is centred across the cell, with its bottom one pixel above the cell's
        // bottom edge. A missing number picture or bitmap skips only that cell.
        int x = cell.left + (cell.right - cell.left - size.cx) / 2;
        BlitMasked(dc, image.Handle(), mask.Handle(), x, cell.bottom - 1 - size.cy);
    }
}
