// Painting: where a call draws (Canvas), the pattern it draws with (Ink), and the routine
// that applies a raster operation to a set of pixels.
#pragma once

#include "device_context.h"
#include "spans.h"

#include <vector>

namespace qd::gdi {

// The target bitmap, the pixels a call may change, and the colours that monochrome pixels
// take on it (the DC's text and background colours).
struct Canvas {
    Bitmap* bitmap = nullptr;
    RECT area{};
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    const Palette* palette = nullptr;

    bool Valid() const { return bitmap != nullptr; }
    // The pixel value that shows a colour (PALETTEINDEX and PALETTERGB included).
    uint32_t ValueOf(COLORREF color) const;
};

Canvas CanvasOf(const DeviceContext& dc);
// A canvas over a whole bitmap, outside any DC.
Canvas CanvasOf(Bitmap& bitmap);

// The RGB colour a COLORREF names: PALETTEINDEX through the palette (black without one).
COLORREF ResolveColor(COLORREF color, const Palette* palette);
// The pixel value of a bitmap that best shows a colour.
uint32_t ValueIn(const Bitmap& bitmap, COLORREF color, const Palette* palette);

// The pattern P of a raster operation in the target's pixel values: one value, or a
// pattern bitmap repeated from the brush origin.
struct Ink {
    uint32_t solid = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> values;
    POINT origin{0, 0};

    uint32_t At(int x, int y) const {
        if (values.empty())
            return solid;
        int px = ((x - origin.x) % width + width) % width;
        int py = ((y - origin.y) % height + height) % height;
        return values[size_t(py) * width + px];
    }
};

Ink SolidInk(const Canvas& canvas, COLORREF color);
Ink BrushInk(const Canvas& canvas, const DeviceContext& dc, const Brush& brush);

// Applies the ternary operation index to every pixel of spans inside the canvas area, with
// the ink as pattern (the source is not used).
void PaintSpans(const Canvas& canvas, const Spans& spans, const Ink& ink, BYTE index);

} // namespace qd::gdi
