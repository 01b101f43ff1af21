// Rasterising shapes into pixel runs, in device coordinates: pen strokes (thin lines leave
// out their last pixel as LineTo does; wide pens are round), polygon fills at pixel centres,
// and ellipses inside their bounding box (right and bottom edges excluded). Each takes the
// area that may be painted as a limit, so that a shape far larger than the surface costs no
// more than the surface.
#pragma once

#include "spans.h"

#include <vector>

namespace qd::gdi {

struct PointF {
    double x;
    double y;
};

struct PenShape {
    int width = 1;        // device pixels
    int style = PS_SOLID; // dash styles apply to 1-pixel pens only
};

// Strokes the path through points (back to the first when closed).
void StrokePath(Spans& out, const std::vector<POINT>& points, const PenShape& pen, bool closed,
                const RECT& limit);
// The pixels whose centres lie inside the polygon, by ALTERNATE or WINDING fill.
Spans FillPolygon(const std::vector<PointF>& points, int fillMode, const RECT& limit);
// The pixels of the ellipse inscribed in box, and its outline width pixels thick.
Spans FillEllipse(const RECT& box, const RECT& limit);
Spans EllipseOutline(const RECT& box, int width, const RECT& limit);

} // namespace qd::gdi
