// The page-setting preview's sheet and its furniture: the panel's background tile, the
// sheets (upright, turned, and the booklets with their folded pages), the N-up frame and
// border lines, and the page numbers.
#include "artwork.h"

#include <string>

namespace previewart {
namespace {

// The panel tile and its dot differ by 12 in every channel (112 against 100, 128 against 116, 152
// against 140), so the dots stand out only faintly from the tile.
constexpr Colour kTile{112, 128, 152};
constexpr Colour kTileDot{100, 116, 140};
constexpr Colour kEdge{90, 90, 100};
constexpr Colour kShadow{110, 116, 130};
constexpr Colour kUnderPage{225, 225, 230};
constexpr Colour kFrameLine{150, 150, 160};
constexpr Colour kBorderLine{60, 60, 70};
constexpr Colour kNumberInk{30, 30, 40};

// The upright sheet in pixels; the turned pictures swap the two sizes, and the N-up cells in
// SheetArt are these less 8 each way.
constexpr int kUprightWidth = 96, kUprightHeight = 132;

// A 16 x 16 tile with two 2 x 2 dots on its diagonal, at (3, 3) and (11, 11); SheetArt writes it
// as a plain bitmap, with no mask.
void Background(Picture& p) {
    p.Box({0, 0, 16, 16}, kTile);
    p.Box({3, 3, 5, 5}, kTileDot);
    p.Box({11, 11, 13, 13}, kTileDot);
}

// Margins from each edge of the picture to the printable page, in pixels.
struct Insets {
    double left, top, right, bottom;
};

// The printable page at its insets with a shadow or the booklet's other pages in the rest.
std::function<void(Picture&)> Sheet(int width, int height, Insets in, bool booklet) {
    // The lambda captures the sizes by value, so it can run after Sheet has returned. A booklet
    // first fills the whole picture with an edged grey under-page that shows through the margins.
    // A plain sheet instead gets a shadow moved 4 pixels right and down, for which the 4-pixel
    // right and bottom insets leave room: for 100 x 136 the page is {0, 0, 96, 132} and the shadow
    // {4, 4, 100, 136} reaches the picture's corner. The page itself comes last, edged and white
    // one pixel inside.
    return [=](Picture& p) {
        Rect page{in.left, in.top, width - in.right, height - in.bottom};
        if (booklet) {
            p.Box({0, 0, double(width), double(height)}, kEdge);
            p.Box(Rect{0, 0, double(width), double(height)}.Inset(1), kUnderPage);
        } else {
            p.Box(page.Moved(4, 4), kShadow);
        }
        p.Box(page, kEdge);
        p.Box(page.Inset(1), kWhite);
    };
}

std::function<void(Picture&)> Frame(int width, int height) {
    return [=](Picture& p) { p.Outline({0, 0, double(width), double(height)}, kFrameLine); };
}

// Lines between the columns and rows of the cells.
std::function<void(Picture&)> Borders(int width, int height, int columns, int rows) {
    return [=](Picture& p) {
        for (int i = 1; i < columns; ++i) {
            // Dividers fall at equal fractions of the size, each a one-pixel-wide box centred on
            // the boundary: 88 pixels in 2 columns gives x = 44, and in 3 columns x = 29.33 and
            // 58.67.
            double x = double(width) * i / columns;
            p.Box({x - 0.5, 0, x + 0.5, double(height)}, kBorderLine);
        }
        for (int j = 1; j < rows; ++j) {
            double y = double(height) * j / rows;
            p.Box({0, y - 0.5, double(width), y + 0.5}, kBorderLine);
        }
    };
}

// The one line between the two cells of 2-up.
std::function<void(Picture&)> Line(int width, int height) {
    // The whole picture is the line; SheetArt gives it a thickness of 1 pixel.
    return [=](Picture& p) { p.Box({0, 0, double(width), double(height)}, kBorderLine); };
}

// The width is 6 pixels per digit plus 3 for the edge and margin, so "13" gives 6 * 2 + 3 = 15.
// The digits start at (2, 2) inside a one-pixel edge, and the mask takes the id after the image.
Art Number(int image, int number) {
    std::string digits = std::to_string(number);
    int width = 6 * int(digits.size()) + 3;
    return MaskedArt(image, image + 1, width, 11, [=](Picture& p) {
        p.Box({0, 0, double(width), 11}, kEdge);
        p.Box({1, 1, double(width - 1), 10}, kWhite);
        p.Digits(2, 2, digits, kNumberInk);
    });
}

} // namespace

std::vector<Art> SheetArt() {
    constexpr int w = kUprightWidth, h = kUprightHeight;
    // The cells are 88 x 124; the odd ids of each pair below use the turned cell, 124 x 88.
    // Booklet sheets add 6 by 15 pixels of folded pages on the sides named by their insets, and
    // the turned ones swap both the size and the inset that holds the 15.
    constexpr int cellW = w - 8, cellH = h - 8;
    std::vector<Art> art = {
        PlainArt(204, 16, 16, Background),
        MaskedArt(205, 206, w + 6, h + 15, Sheet(w + 6, h + 15, {0, 0, 6, 15}, true)),
        MaskedArt(207, 208, w + 6, h + 15, Sheet(w + 6, h + 15, {2, 0, 4, 15}, true)),
        MaskedArt(209, 210, h + 15, w + 6, Sheet(h + 15, w + 6, {11, 0, 4, 6}, true)),
        MaskedArt(211, 212, h + 15, w + 6, Sheet(h + 15, w + 6, {0, 2, 15, 4}, true)),
        MaskedArt(213, 214, w + 4, h + 4, Sheet(w + 4, h + 4, {0, 0, 4, 4}, false)),
        MaskedArt(215, 216, h + 4, w + 4, Sheet(h + 4, w + 4, {0, 0, 4, 4}, false)),
        AndArt(295, cellH, cellW, Frame(cellH, cellW)),
        AndArt(296, cellW, cellH, Frame(cellW, cellH)),
        AndArt(297, 1, cellW, Line(1, cellW)),
        AndArt(298, cellW, 1, Line(cellW, 1)),
        AndArt(299, cellH, cellW, Borders(cellH, cellW, 2, 2)),
        AndArt(300, cellW, cellH, Borders(cellW, cellH, 2, 2)),
        AndArt(301, cellH, cellW, Borders(cellH, cellW, 3, 2)),
        AndArt(302, cellW, cellH, Borders(cellW, cellH, 2, 3)),
        AndArt(303, cellH, cellW, Borders(cellH, cellW, 3, 3)),
        AndArt(304, cellW, cellH, Borders(cellW, cellH, 3, 3)),
        AndArt(305, cellH, cellW, Borders(cellH, cellW, 4, 4)),
        AndArt(306, cellW, cellH, Borders(cellW, cellH, 4, 4)),
    };
    // The numbers take consecutive image and mask pairs from 307 in list order: 1 gets 307 and
    // 308, and the tenth, 16, gets 325 and 326.
    int image = 307;
    for (int number : {1, 2, 3, 4, 5, 6, 7, 9, 13, 16}) {
        art.push_back(Number(image, number));
        image += 2;
    }
    return art;
}

} // namespace previewart
