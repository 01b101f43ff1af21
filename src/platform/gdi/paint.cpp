// Colours to pixel values, inks, and painting pixel runs.
#include "paint.h"

#include "raster_op.h"

#include <algorithm>

namespace qd::gdi {

COLORREF ResolveColor(COLORREF color, const Palette* palette) {
    // A top byte of 0x01 marks PALETTEINDEX with the index in the low word; an index that is past
    // the palette, or has no palette, gives black. Any other top byte is simply dropped.
    if ((color >> 24) == 0x01) {
        WORD index = LOWORD(color);
        if (!palette || index >= palette->entries.size())
            return RGB(0, 0, 0);
        const PALETTEENTRY& e = palette->entries[index];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return color & 0xFFFFFF;
}

uint32_t ValueIn(const Bitmap& bitmap, COLORREF color, const Palette* palette) {
    // On a system-palette bitmap, a PALETTEINDEX of a realised palette goes straight to its system
    // entry, with no colour matching.
    if (bitmap.systemPalette && (color >> 24) == 0x01 && palette &&
        LOWORD(color) < palette->systemIndex.size())
        return palette->systemIndex[LOWORD(color)];
    COLORREF rgb = ResolveColor(color, palette);
    if (bitmap.systemPalette)
        return NearestSystemIndex(rgb, palette);
    if (bitmap.Indexed())
        return uint32_t(NearestEntry(bitmap.colors, rgb));
    // 5-5-5 packing, for example RGB(255, 128, 0) gives (31 << 10) | (16 << 5) | 0 = 32256.
    if (bitmap.bpp == 16)
        return ((GetRValue(rgb) >> 3) << 10) | ((GetGValue(rgb) >> 3) << 5) | (GetBValue(rgb) >> 3);
    // Every other depth takes 0xRRGGBB in the low 24 bits; PaintSpans masks the result to the
    // target's bits.
    return (uint32_t(GetRValue(rgb)) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
}

uint32_t Canvas::ValueOf(COLORREF color) const {
    return ValueIn(*bitmap, color, palette);
}

Canvas CanvasOf(const DeviceContext& dc) {
    Canvas canvas;
    canvas.bitmap = dc.state.bitmap.get();
    canvas.area = DrawableArea(dc);
    canvas.textColor = dc.state.textColor;
    canvas.bkColor = dc.state.bkColor;
    canvas.palette = dc.state.palette.get();
    return canvas;
}

Canvas CanvasOf(Bitmap& bitmap) {
    Canvas canvas;
    canvas.bitmap = &bitmap;
    // A whole-bitmap canvas keeps the default black text colour, white background and no palette.
    canvas.area = RECT{0, 0, bitmap.width, bitmap.height};
    return canvas;
}

Ink SolidInk(const Canvas& canvas, COLORREF color) {
    Ink ink;
    ink.solid = canvas.ValueOf(color);
    return ink;
}

Ink BrushInk(const Canvas& canvas, const DeviceContext& dc, const Brush& brush) {
    // Any brush other than a pattern brush with a bitmap paints solid, in the colour BrushColor
    // gives for the DC.
    if (brush.style != BS_PATTERN || !brush.pattern)
        return SolidInk(canvas, BrushColor(dc, brush));
    const Bitmap& pattern = *brush.pattern;
    Ink ink;
    // A pattern with no pixels becomes a 1 by 1 ink of value 0, so Ink::At never takes a modulo of
    // zero.
    ink.width = std::max(pattern.width, 1);
    ink.height = std::max(pattern.height, 1);
    ink.origin = dc.state.brushOrigin;
    ink.values.resize(size_t(ink.width) * ink.height, 0);
    uint32_t fore = canvas.ValueOf(canvas.textColor), back = canvas.ValueOf(canvas.bkColor);
    for (int y = 0; y < pattern.height; ++y) {
        for (int x = 0; x < pattern.width; ++x) {
            uint32_t v = pattern.Get(x, y);
            ink.values[size_t(y) * ink.width + x] =
                pattern.bpp == 1 ? (v ? back : fore) : canvas.ValueOf(pattern.ColorOf(v));
        }
    }
    return ink;
}

void PaintSpans(const Canvas& canvas, const Spans& spans, const Ink& ink, BYTE index) {
    if (!canvas.Valid())
        return;
    Bitmap& target = *canvas.bitmap;
    // The mask keeps the raster operation's result within the target's pixel bits.
    uint32_t mask = target.ValueMask();
    spans.Clipped(canvas.area).ForEach([&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            target.Put(x, y, ApplyRop(index, ink.At(x, y), 0, target.Get(x, y)) & mask);
    });
}

} // namespace qd::gdi
