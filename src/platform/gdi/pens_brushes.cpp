// Creating pens and brushes.
#include "drawing_objects.h"

using namespace qd::gdi;

namespace {

HPEN NewPen(UINT style, int width, COLORREF color) {
    // Only the style bits are checked; any bits outside PS_STYLE_MASK are dropped.
    if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto pen = std::make_shared<Pen>();
    // Negative widths become 0, and only the masked style is stored.
    pen->log = LOGPEN{style & PS_STYLE_MASK, POINT{width < 0 ? 0 : width, 0}, color};
    return Publish<HPEN>(pen);
}

HBRUSH NewBrush(UINT style, COLORREF color, std::shared_ptr<Bitmap> pattern) {
    auto brush = std::make_shared<Brush>();
    brush->style = style;
    brush->color = color;
    brush->pattern = std::move(pattern);
    return Publish<HBRUSH>(brush);
}

HBRUSH NewPatternBrush(HBITMAP bitmap) {
    auto source = FindAs<Bitmap>(bitmap, Kind::Bitmap);
    if (!source)
        return nullptr;
    // The brush keeps its own copy, so later drawing into the source bitmap, or deleting it, does
    // not change the brush.
    auto copy = NewBitmapLike(*source, source->width, source->height);
    if (!copy)
        return nullptr;
    // Pixels are copied as raw values, into the bitmap that NewBitmapLike makes from the source.
    for (int y = 0; y < source->height; ++y)
        for (int x = 0; x < source->width; ++x)
            copy->Put(x, y, source->Get(x, y));
    return NewBrush(BS_PATTERN, 0, copy);
}

} // namespace

extern "C" {

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    auto guard = Lock();
    return NewPen(UINT(style), width, color);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* pen) {
    // A null LOGPEN is refused before the lock is taken.
    if (!pen) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto guard = Lock();
    return NewPen(pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    auto guard = Lock();
    return NewBrush(BS_SOLID, color, nullptr);
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    auto guard = Lock();
    return NewPatternBrush(bitmap);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) {
    auto guard = Lock();
    // Solid and null brushes take their colour from lbColor; for a pattern brush lbHatch carries
    // the bitmap handle. Any other style is refused as an invalid parameter.
    if (brush && (brush->lbStyle == BS_SOLID || brush->lbStyle == BS_NULL))
        return NewBrush(brush->lbStyle, brush->lbColor, nullptr);
    if (brush && brush->lbStyle == BS_PATTERN)
        return NewPatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

} // extern "C"
