// Lines, polygons, rectangles, ellipses and single pixels.
#include "shape_paint.h"

#include <algorithm>

using namespace qd::gdi;

namespace {

// The DC of a drawing call, or null (ERROR_INVALID_PARAMETER for a DC that draws on nothing).
std::shared_ptr<DeviceContext> DrawingDc(HDC handle) {
    // A handle that names no DC gives null without setting an error.
    auto dc = FindDc(handle);
    if (dc && !dc->state.bitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return dc;
}

BOOL StrokeCall(const char* name, HDC handle, const POINT* points, int count, bool fill) {
    auto dc = DrawingDc(handle);
    if (!dc)
        return FALSE;
    // A null list or fewer than two points fails before anything is painted.
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<POINT> device = DevicePoints(*dc, points, count);
    RECT limit = DrawableArea(*dc);
    if (fill) {
        std::vector<PointF> corners;
        for (auto& p : device)
            corners.push_back(PointF{double(p.x), double(p.y)});
        // The brush goes first and the pen second, so the outline lands on top of the interior's
        // edge pixels; fill also serves as the closed flag, so only Polygon returns to its first
        // point.
        PaintWithBrush(*dc, FillPolygon(corners, dc->state.polyFillMode, limit));
    }
    Spans outline;
    StrokePath(outline, device, PenOf(*dc).shape, fill, limit);
    PaintWithPen(*dc, outline);
    DrawRecord record = ShapeRecord(name, *dc);
    // Lines have no interior, so their record drops the brush colour.
    if (!fill)
        record.brushColor = CLR_INVALID;
    record.points = device;
    Journal(std::move(record));
    return TRUE;
}

// The outline of a rectangle: a ring inside it for inside-frame pens, else the pen's stroke
// along its edges (right and bottom edges one pixel in).
Spans RectangleOutline(const RECT& box, const PenPaint& pen, const RECT& limit) {
    Spans outline;
    int w = pen.shape.width;
    // A one-pixel inside-frame pen falls through to the plain stroke. The side strips fill only
    // between the top and bottom ones: box {0,0,10,10} with w = 3 gives rows 0-2 and 7-9 whole,
    // and columns 0-2 and 7-9 of rows 3-6.
    if (pen.insideFrame && w > 1) {
        outline.AddRect(RECT{box.left, box.top, box.right, box.top + w}, limit);
        outline.AddRect(RECT{box.left, box.bottom - w, box.right, box.bottom}, limit);
        outline.AddRect(RECT{box.left, box.top + w, box.left + w, box.bottom - w}, limit);
        outline.AddRect(RECT{box.right - w, box.top + w, box.right, box.bottom - w}, limit);
        return outline;
    }
    // Corners sit on the last column and row inside the box, so a one-pixel pen covers exactly the
    // box's border pixels.
    std::vector<POINT> path{{box.left, box.top},
                            {box.right - 1, box.top},
                            {box.right - 1, box.bottom - 1},
                            {box.left, box.bottom - 1}};
    StrokePath(outline, path, pen.shape, true, limit);
    return outline;
}

// A closed shape in a box: the interior with the brush, the outline with the pen, each
// pixel painted once. With no pen the shape loses its right and bottom edge, as on Windows.
template <class Interior, class Outline>
BOOL BoxCall(const char* name, HDC handle, const RECT& logical, Interior interior,
             Outline outline) {
    auto dc = DrawingDc(handle);
    if (!dc)
        return FALSE;
    RECT box = dc->state.mapping.ToDevice(logical);
    RECT limit = DrawableArea(*dc);
    PenPaint pen = PenOf(*dc);
    Spans edge;
    if (pen.visible)
        edge = outline(box, pen, limit);
    RECT inside = pen.visible ? box : RECT{box.left, box.top, box.right - 1, box.bottom - 1};
    // Subtracting the outline keeps each pixel to one paint, which matters under an XOR ROP2: box
    // {0,0,10,10} with a one-pixel pen leaves the brush only the 8 by 8 pixels inside the border.
    PaintWithBrush(*dc, interior(inside, limit).Without(edge));
    PaintWithPen(*dc, edge);
    DrawRecord record = ShapeRecord(name, *dc);
    record.rect = box;
    Journal(std::move(record));
    return TRUE;
}

} // namespace

extern "C" {

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    // Only the position is stored, in logical coordinates, so no bitmap is needed.
    if (previous)
        *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    POINT points[2] = {dc->state.position, POINT{x, y}};
    // StrokeCall finds the DC again and checks its bitmap, and the position moves only when the
    // line was drawn; as thin lines leave out their last pixel, chained LineTo calls paint their
    // joining pixel once.
    BOOL drawn = StrokeCall("LineTo", handle, points, 2, false);
    if (drawn)
        dc->state.position = POINT{x, y};
    return drawn;
}

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
    auto guard = Lock();
    return StrokeCall("Polyline", dc, points, count, false);
}

BOOL WINAPI Polygon(HDC dc, const POINT* points, int count) {
    auto guard = Lock();
    return StrokeCall("Polygon", dc, points, count, true);
}

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    auto guard = Lock();
    return BoxCall(
        "Rectangle", dc, RECT{left, top, right, bottom},
        [](const RECT& box, const RECT& limit) {
            Spans inside;
            inside.AddRect(box, limit);
            return inside;
        },
        RectangleOutline);
}

BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
    auto guard = Lock();
    return BoxCall(
        "Ellipse", dc, RECT{left, top, right, bottom}, FillEllipse,
        [](const RECT& box, const PenPaint& pen, const RECT& limit) {
            // A centred pen grows the box by w / 2 with integer division, so the outline reaches
            // that far beyond the box; width 5 on box {10,10,50,30} gives outer {8,8,52,32}, while
            // an inside-frame pen keeps the box.
            int w = pen.shape.width, grow = pen.insideFrame ? 0 : w / 2;
            RECT outer{box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
            return EllipseOutline(outer, w, limit);
        });
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    // A missing DC or bitmap gives CLR_INVALID without setting an error, as does a point outside
    // the drawable area.
    if (!dc || !dc->state.bitmap)
        return CLR_INVALID;
    POINT p = dc->state.mapping.ToDevice(POINT{x, y});
    RECT area = DrawableArea(*dc);
    if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom)
        return CLR_INVALID;
    const Bitmap& bitmap = *dc->state.bitmap;
    return bitmap.ColorOf(bitmap.Get(p.x, p.y));
}

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF color) {
    auto guard = Lock();
    auto dc = DrawingDc(handle);
    if (!dc)
        return CLR_INVALID;
    POINT p = dc->state.mapping.ToDevice(POINT{x, y});
    RECT area = DrawableArea(*dc);
    if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom)
        return CLR_INVALID;
    Bitmap& bitmap = *dc->state.bitmap;
    Canvas canvas = CanvasOf(*dc);
    // The pixel is written directly, ignoring the ROP2, and the value read back is returned rather
    // than color, so the result is what the bitmap holds after ValueOf.
    bitmap.Put(p.x, p.y, canvas.ValueOf(color));
    DrawRecord record = RecordFor("SetPixel", *dc);
    record.rect = RECT{p.x, p.y, p.x + 1, p.y + 1};
    record.penColor = color;
    Journal(std::move(record));
    return bitmap.ColorOf(bitmap.Get(p.x, p.y));
}

} // extern "C"
