// The page-setting preview's document: the pages of each N-up layout on the sheet, at the
// normal size and reduced or enlarged by the zoom, in colour and in grey, for an upright and
// a turned sheet.
#include "artwork.h"

namespace previewart {
namespace {

constexpr Colour kHeading{210, 70, 60};
constexpr Colour kSky{110, 170, 235};
constexpr Colour kHill{70, 150, 70};
constexpr Colour kLine{150, 150, 160};

struct Layout {
    int columns, rows; // on an upright sheet; a turned sheet swaps them
    int ids[2][3][2];  // [colour, grey][normal, reduced, enlarged][upright, turned]
};

constexpr Layout kLayouts[] = {
    {1, 1, {{{217, 219}, {230, 231}, {246, 247}}, {{260, 259}, {272, 271}, {284, 283}}}},
    {1, 2, {{{220, 221}, {236, 237}, {248, 249}}, {{262, 261}, {274, 273}, {286, 285}}}},
    {2, 2, {{{222, 223}, {238, 239}, {250, 251}}, {{264, 263}, {276, 275}, {288, 287}}}},
    {2, 3, {{{224, 225}, {240, 241}, {252, 253}}, {{266, 265}, {278, 277}, {290, 289}}}},
    {3, 3, {{{226, 227}, {242, 243}, {254, 255}}, {{268, 267}, {280, 279}, {292, 291}}}},
    {4, 4, {{{228, 229}, {244, 245}, {256, 258}}, {{270, 269}, {282, 281}, {294, 293}}}},
};

// The size of the document on an upright sheet: normal, reduced, enlarged.
constexpr int kSizes[3][2] = {{80, 116}, {56, 80}, {92, 128}};

// One page of the document: a heading, a picture and lines of text.
void MiniPage(Picture& p, Rect cell) {
    Rect page = cell.Inset(std::max(1.0, cell.Width() / 12));
    double unit = page.Height() / 10;
    p.Box({page.left, page.top, page.right, page.top + unit}, kHeading);
    Rect picture{page.left, page.top + unit * 1.5, page.left + page.Width() * 0.55,
                 page.top + unit * 4.5};
    p.Box(picture, kSky);
    p.Polygon({{picture.left, picture.bottom},
               {picture.left + picture.Width() * 0.45, picture.top + picture.Height() * 0.3},
               {picture.right, picture.bottom}},
              kHill);
    for (double y = page.top + unit * 5.2; y + unit * 0.5 <= page.bottom; y += unit)
        p.Box({page.left, y, page.right, y + std::max(1.0, unit * 0.4)}, kLine);
}

std::function<void(Picture&)> Document(int width, int height, int columns, int rows) {
    return [=](Picture& p) {
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                MiniPage(p, {double(width) * i / columns, double(height) * j / rows,
                             double(width) * (i + 1) / columns, double(height) * (j + 1) / rows});
    };
}

} // namespace

std::vector<Art> DocumentArt() {
    std::vector<Art> art;
    for (const Layout& layout : kLayouts)
        for (int grey = 0; grey < 2; ++grey)
            for (int zoom = 0; zoom < 3; ++zoom)
                for (int turned = 0; turned < 2; ++turned) {
                    int width = kSizes[zoom][turned], height = kSizes[zoom][1 - turned];
                    int columns = turned ? layout.rows : layout.columns;
                    int rows = turned ? layout.columns : layout.rows;
                    auto draw = Document(width, height, columns, rows);
                    art.push_back(PlainArt(layout.ids[grey][zoom][turned], width, height,
                                           grey ? InGrey(draw) : draw));
                }
    return art;
}

} // namespace previewart
