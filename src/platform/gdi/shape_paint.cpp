// Pen and brush painting.
#include "shape_paint.h"

#include "raster_op.h"

#include <algorithm>

namespace qd::gdi {
namespace {

// Wider pens would only cost time: they cover any surface the layer makes anyway.
constexpr int kMaxPenWidth = 2048;

} // namespace

PenPaint PenOf(const DeviceContext& dc) {
    const Pen& pen = *dc.state.pen;
    PenPaint paint;
    paint.visible = pen.log.lopnStyle != PS_NULL;
    paint.color = PenColor(dc, pen);
    // A zero width, as the stock pens have, maps to one pixel and kMaxPenWidth caps the rest; dash
    // styles are dropped for any pen wider than one pixel.
    paint.shape.width =
        std::clamp(dc.state.mapping.DeviceWidth(pen.log.lopnWidth.x), 1, kMaxPenWidth);
    paint.shape.style = paint.shape.width > 1 ? PS_SOLID : int(pen.log.lopnStyle);
    paint.insideFrame = pen.log.lopnStyle == PS_INSIDEFRAME;
    return paint;
}

bool HasBrush(const DeviceContext& dc) {
    return dc.state.brush->style != BS_NULL;
}

void PaintWithPen(DeviceContext& dc, const Spans& spans) {
    PenPaint pen = PenOf(dc);
    if (!pen.visible)
        return;
    Canvas canvas = CanvasOf(dc);
    // A PS_NULL pen paints nothing. The ROP2 becomes its ternary index, so R2_XORPEN XORs the pen
    // colour into each pixel.
    PaintSpans(canvas, spans, SolidInk(canvas, pen.color), RopFromRop2(dc.state.rop2));
}

void PaintWithBrush(DeviceContext& dc, const Spans& spans) {
    if (!HasBrush(dc))
        return;
    Canvas canvas = CanvasOf(dc);
    // With a BS_NULL brush the interior is left untouched; otherwise the brush's ink is combined
    // under the same ROP2 as the pen.
    PaintSpans(canvas, spans, BrushInk(canvas, dc, *dc.state.brush), RopFromRop2(dc.state.rop2));
}

std::vector<POINT> DevicePoints(const DeviceContext& dc, const POINT* points, int count) {
    std::vector<POINT> out;
    for (int i = 0; i < count; ++i)
        out.push_back(dc.state.mapping.ToDevice(points[i]));
    return out;
}

DrawRecord ShapeRecord(const char* call, const DeviceContext& dc) {
    DrawRecord record = RecordFor(call, dc);
    PenPaint pen = PenOf(dc);
    // An invisible pen leaves penColor as RecordFor set it; rop holds the ROP2 code itself, not a
    // ternary code.
    if (pen.visible)
        record.penColor = pen.color;
    record.brushColor = HasBrush(dc) ? BrushColor(dc, *dc.state.brush) : CLR_INVALID;
    record.rop = DWORD(dc.state.rop2);
    return record;
}

} // namespace qd::gdi
