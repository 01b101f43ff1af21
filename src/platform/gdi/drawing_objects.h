// Pens, brushes, fonts, regions and icons: the small objects a DC draws with.
#pragma once

#include "bitmap.h"

namespace qd::gdi {

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    LOGPEN log{};
    bool dcPen = false; // the stock DC_PEN: its colour is the DC's
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    std::shared_ptr<Bitmap> pattern; // BS_PATTERN: a copy of the caller's bitmap
    bool dcBrush = false;            // the stock DC_BRUSH: its colour is the DC's
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONTW log{};
};

// Regions are rectangles here: clipping is all the layer does with them.
struct Region : Object {
    Region() : Object(Kind::Region) {}
    RECT rect{};
};

struct Icon : Object {
    Icon() : Object(Kind::Icon) {}
    std::shared_ptr<Bitmap> mask;  // monochrome; twice the height when there is no colour
    std::shared_ptr<Bitmap> color; // null for a monochrome icon
    POINT hotspot{0, 0};
    bool isIcon = true;
    WORD resourceId = 0;
    int Width() const { return mask->width; }
    int Height() const { return color ? mask->height : mask->height / 2; }
};

std::shared_ptr<Pen> StockPen(int index);
std::shared_ptr<Brush> StockBrush(int index);
std::shared_ptr<Font> StockFont(int index);
// The brush of a system colour (GetSysColorBrush), a stock object.
std::shared_ptr<Brush> SystemColorBrush(int index);
// The colour of a system colour index, or CLR_INVALID for an index Windows does not have.
COLORREF SystemColor(int index);

} // namespace qd::gdi
