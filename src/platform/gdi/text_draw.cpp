// Drawing text runs.
#include "text_draw.h"

#include "raster_op.h"

#include <algorithm>
#include <cmath>

namespace qd::gdi {
namespace {

// floor and ceil make the box cover every fractional corner. DrawRun passes the four corners of
// the cell, so points is not empty there.
RECT BoundsOf(const std::vector<PointF>& points) {
    double left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (auto& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return RECT{LONG(std::floor(left)), LONG(std::floor(top)), LONG(std::ceil(right)),
                LONG(std::ceil(bottom))};
}

// Rectangles that do not overlap give 0,0,0,0 rather than an inverted rectangle.
RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom)
        return RECT{0, 0, 0, 0};
    return r;
}

} // namespace

// The font is realised again on every call, so each text call sees the DC's current font at its
// current mapping. font is left untouched when the handle is not found.
std::shared_ptr<DeviceContext> TextDc(HDC handle, RealizedFont& font) {
    auto dc = FindDc(handle);
    if (!dc)
        return nullptr;
    font = Realize(*dc);
    if (!font.Valid()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return dc;
}

TextRun MakeRun(const RealizedFont& font, std::u16string_view text, const INT* logicalAdvances,
                const Mapping& mapping) {
    TextRun run;
    run.text = CodePoints(text);
    if (logicalAdvances) {
        // Caller advances are per UTF-16 unit; a surrogate pair takes both of its entries.
        size_t unit = 0;
        for (char32_t c : run.text) {
            int advance = logicalAdvances[unit++];
            // Code points at or above 0x10000 come only from surrogate pairs, so each one takes
            // two entries. Example: advances {5,3,7} for "a" followed by a pair give 5 and 10.
            if (c >= 0x10000 && unit < text.size())
                advance += logicalAdvances[unit++];
            // Only the magnitude goes through DeviceWidth and the sign is put back, so negative
            // caller advances still step backwards.
            run.advances.push_back(advance < 0 ? -mapping.DeviceWidth(-advance)
                                               : mapping.DeviceWidth(advance));
        }
    } else {
        run.advances = Advances(font, run.text);
    }
    run.width = Sum(run.advances);
    return run;
}

PointF BaselineOrigin(const RealizedFont& font, PointF reference, UINT align, int width) {
    double along = 0, down = 0;
    // TA_CENTER's bits include TA_RIGHT, so it must be tested first.
    if ((align & TA_CENTER) == TA_CENTER)
        along = -width / 2.0;
    else if (align & TA_RIGHT)
        along = -width;
    // TA_BASELINE's bits include TA_BOTTOM, so it is tested first. Top alignment puts the baseline
    // an ascent below the reference point, and bottom alignment puts it a descent above.
    if ((align & TA_BASELINE) == TA_BASELINE)
        down = 0;
    else if (align & TA_BOTTOM)
        down = -font.descent;
    else
        down = font.ascent;
    PointF a = font.Along(), d = font.Down();
    // Example: angle 0, ascent 12, TA_TOP|TA_LEFT, reference (10,20). along is 0 and down is 12
    // with Down = (0,1), so the origin is (10,32).
    return PointF{reference.x + a.x * along + d.x * down, reference.y + a.y * along + d.y * down};
}

RECT DrawRun(DeviceContext& dc, const RealizedFont& font, const TextRun& run, PointF origin,
             bool opaque, const RECT* clip) {
    Canvas canvas = CanvasOf(dc);
    // Only the drawable area is narrowed. The background, glyphs and bars below all use the
    // narrowed area.
    if (clip)
        canvas.area = Intersect(canvas.area, *clip);
    // The cell runs 0..width along the baseline and from -ascent to descent across it, turned with
    // the font's angle.
    auto cell = BaselineBox(font, origin, 0, run.width, -font.ascent, font.descent);
    constexpr BYTE kCopy = RopIndex(PATCOPY);
    // A zero-width run gets no background fill.
    if (opaque && run.width > 0)
        PaintSpans(canvas, FillPolygon(cell, ALTERNATE, canvas.area),
                   SolidInk(canvas, dc.state.bkColor), kCopy);
    Ink ink = SolidInk(canvas, dc.state.textColor);
    PaintSpans(canvas, RenderGlyphs(font, origin, run.text, run.advances, canvas.area), ink, kCopy);
    for (auto& bar : DecorationBars(font, origin, run.width))
        PaintSpans(canvas, FillPolygon(bar, ALTERNATE, canvas.area), ink, kCopy);
    // The whole unclipped cell is returned, even when clipping hides part of it.
    return BoundsOf(cell);
}

} // namespace qd::gdi
