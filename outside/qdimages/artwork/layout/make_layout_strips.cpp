// Writes the picture library's strips for the Layout page and its style dialog into a folder,
// at build time: pages per sheet, one or two sides, the binding edge and the page order, each
// a column of 32 x 32 cells with its mask. The library's resource script embeds them.
#include "strip_canvas.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

using namespace layoutart;

namespace {

constexpr Box kUpright = {7, 3, 24, 28};
constexpr Box kLying = {3, 7, 28, 24};

enum class Edge { Left, Right, Top, Bottom };

// The page tiles of a sheet with `columns` x `rows` pages, in rows from the top left.
std::vector<Box> Tiles(Box sheet, int columns, int rows) {
    Box inner = {sheet.left + 2, sheet.top + 2, sheet.right - 2, sheet.bottom - 2};
    int width = inner.right - inner.left + 2;
    int height = inner.bottom - inner.top + 2;
    std::vector<Box> tiles;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            tiles.push_back({inner.left + column * width / columns, inner.top + row * height / rows,
                             inner.left + (column + 1) * width / columns - 2,
                             inner.top + (row + 1) * height / rows - 2});
    return tiles;
}

std::vector<Box> DrawSheet(Strip& strip, int cell, Box sheet, int columns, int rows,
                           Rgb tile = kTile) {
    strip.Panel(cell, sheet, kPaper, kEdge);
    std::vector<Box> tiles = Tiles(sheet, columns, rows);
    for (const Box& box : tiles)
        strip.Panel(cell, box, tile, kTileEdge);
    return tiles;
}

void DrawBinding(Strip& strip, int cell, Box sheet, Edge edge) {
    Box bar = sheet;
    switch (edge) {
    case Edge::Left:
        bar.right = sheet.left + 2;
        break;
    case Edge::Right:
        bar.left = sheet.right - 2;
        break;
    case Edge::Top:
        bar.bottom = sheet.top + 2;
        break;
    case Edge::Bottom:
        bar.top = sheet.bottom - 2;
        break;
    }
    strip.Fill(cell, bar, kBinding);
}

void DrawPath(Strip& strip, int cell, const std::vector<Box>& tiles,
              std::initializer_list<int> order) {
    const int* previous = nullptr;
    for (const int& index : order) {
        if (previous)
            strip.Line(cell, tiles[*previous].CentreX(), tiles[*previous].CentreY(),
                       tiles[index].CentreX(), tiles[index].CentreY(), kPath);
        previous = &index;
    }
    const Box& first = tiles[*order.begin()];
    strip.Fill(cell,
               {first.CentreX() - 1, first.CentreY() - 1, first.CentreX() + 1, first.CentreY() + 1},
               kStart);
}

Box Behind(Box sheet) {
    return {sheet.left + 3, sheet.top - 3, sheet.right + 3, sheet.bottom - 3};
}

// 1, 2, 4, 6, 9 and 16 pages on the sheet for a portrait (even cells) and a landscape (odd
// cells) document, then the booklet, and the booklet the constraints rule out.
Strip NupStrip() {
    struct Grid {
        int columns, rows;
    };
    constexpr int kPages[] = {1, 2, 4, 6, 9, 16};
    Strip strip(16);
    for (int id = 0; id < 6; ++id)
        for (int landscape = 0; landscape < 2; ++landscape) {
            int pages = kPages[id];
            bool turned = pages == 2 || pages == 6;
            bool lying = landscape ? !turned : turned;
            Grid grid = pages == 2   ? (lying ? Grid{2, 1} : Grid{1, 2})
                        : pages == 6 ? (lying ? Grid{3, 2} : Grid{2, 3})
                        : pages == 1 ? Grid{1, 1}
                        : pages == 4 ? Grid{2, 2}
                        : pages == 9 ? Grid{3, 3}
                                     : Grid{4, 4};
            DrawSheet(strip, 2 * id + landscape, lying ? kLying : kUpright, grid.columns,
                      grid.rows);
        }
    for (int ruledOut = 0; ruledOut < 2; ++ruledOut) {
        Rgb tile = ruledOut ? kRuledOut : kTile;
        int cell = 12 + 2 * ruledOut;
        DrawSheet(strip, cell, kLying, 2, 1, tile);
        strip.Line(cell, 15, kLying.top, 15, kLying.bottom, kBinding);
        DrawSheet(strip, cell + 1, kUpright, 1, 2, tile);
        strip.Line(cell + 1, kUpright.left, 15, kUpright.right, 15, kBinding);
        if (!ruledOut)
            continue;
        for (int c = cell; c <= cell + 1; ++c) {
            strip.Line(c, 4, 4, 27, 27, kStart);
            strip.Line(c, 27, 4, 4, 27, kStart);
        }
    }
    return strip;
}

// One side (cell 0) and both sides (cell 1) of a sheet.
Strip DuplexStrip(Box sheet) {
    Strip strip(2);
    DrawSheet(strip, 0, sheet, 1, 1);
    DrawSheet(strip, 1, Behind(sheet), 1, 1);
    DrawSheet(strip, 1, sheet, 1, 1);
    return strip;
}

// The bound edge of an upright sheet (left, right, top, bottom), then of a lying one (top,
// bottom, left, right); with a second sheet behind for a two-sided job.
Strip BindingStrip(bool twoSided) {
    struct Binding {
        Box sheet;
        Edge edge;
    };
    constexpr Binding kCells[] = {{kUpright, Edge::Left}, {kUpright, Edge::Right},
                                  {kUpright, Edge::Top},  {kUpright, Edge::Bottom},
                                  {kLying, Edge::Top},    {kLying, Edge::Bottom},
                                  {kLying, Edge::Left},   {kLying, Edge::Right}};
    Strip strip(8);
    for (int cell = 0; cell < 8; ++cell) {
        if (twoSided)
            DrawSheet(strip, cell, Behind(kCells[cell].sheet), 1, 1);
        DrawSheet(strip, cell, kCells[cell].sheet, 1, 1);
        DrawBinding(strip, cell, kCells[cell].sheet, kCells[cell].edge);
    }
    return strip;
}

// The page orders: two pages top to bottom, left to right, bottom to top, right to left; the
// four corner orders of four pages on an upright (even) and a lying (odd) sheet; the booklet
// bound left, top, right and bottom.
Strip OrderStrip() {
    Strip strip(16);
    DrawPath(strip, 0, DrawSheet(strip, 0, kUpright, 1, 2), {0, 1});
    DrawPath(strip, 1, DrawSheet(strip, 1, kLying, 2, 1), {0, 1});
    DrawPath(strip, 2, DrawSheet(strip, 2, kUpright, 1, 2), {1, 0});
    DrawPath(strip, 3, DrawSheet(strip, 3, kLying, 2, 1), {1, 0});
    for (int lying = 0; lying < 2; ++lying) {
        Box sheet = lying ? kLying : kUpright;
        DrawPath(strip, 4 + lying, DrawSheet(strip, 4 + lying, sheet, 2, 2), {0, 1, 2, 3});
        DrawPath(strip, 6 + lying, DrawSheet(strip, 6 + lying, sheet, 2, 2), {1, 0, 3, 2});
        DrawPath(strip, 8 + lying, DrawSheet(strip, 8 + lying, sheet, 2, 2), {0, 2, 1, 3});
        DrawPath(strip, 10 + lying, DrawSheet(strip, 10 + lying, sheet, 2, 2), {1, 3, 0, 2});
    }
    DrawPath(strip, 12, DrawSheet(strip, 12, kLying, 2, 1), {0, 1});
    DrawBinding(strip, 12, kLying, Edge::Left);
    DrawPath(strip, 14, DrawSheet(strip, 14, kLying, 2, 1), {1, 0});
    DrawBinding(strip, 14, kLying, Edge::Right);
    DrawPath(strip, 13, DrawSheet(strip, 13, kUpright, 1, 2), {0, 1});
    DrawBinding(strip, 13, kUpright, Edge::Top);
    DrawPath(strip, 15, DrawSheet(strip, 15, kUpright, 1, 2), {1, 0});
    DrawBinding(strip, 15, kUpright, Edge::Bottom);
    return strip;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_layout_strips <folder>\n");
        return 2;
    }
    std::string folder = std::string(argv[1]) + "/";
    struct Output {
        const char* name;
        Strip strip;
    };
    Output outputs[] = {{"nup_strip", NupStrip()},
                        {"duplex_turned_strip", DuplexStrip(kLying)},
                        {"duplex_upright_strip", DuplexStrip(kUpright)},
                        {"binding_simplex_strip", BindingStrip(false)},
                        {"binding_duplex_strip", BindingStrip(true)},
                        {"order_strip", OrderStrip()}};
    for (const Output& output : outputs) {
        std::string base = folder + output.name;
        if (!output.strip.Save(base + ".bmp", base + "_mask.bmp")) {
            std::fprintf(stderr, "make_layout_strips: cannot write %s.bmp\n", base.c_str());
            return 1;
        }
    }
    return 0;
}
