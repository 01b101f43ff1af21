// Painting shapes with the DC's pen and brush under its ROP2.
#pragma once

#include "journal.h"
#include "paint.h"
#include "raster.h"

#include <vector>

namespace qd::gdi {

struct PenPaint {
    bool visible = false;
    PenShape shape;
    COLORREF color = 0;
    bool insideFrame = false;
};

// The DC's pen on the device: its width mapped to pixels (at least one).
PenPaint PenOf(const DeviceContext& dc);
bool HasBrush(const DeviceContext& dc);
void PaintWithPen(DeviceContext& dc, const Spans& spans);
void PaintWithBrush(DeviceContext& dc, const Spans& spans);
std::vector<POINT> DevicePoints(const DeviceContext& dc, const POINT* points, int count);
// A journal record of a shape call: pen and brush colours and the ROP2.
DrawRecord ShapeRecord(const char* call, const DeviceContext& dc);

} // namespace qd::gdi
