/*
 * Draws the ellipse and rectangle frames around a watermark's text. Each shape is built as offsets
 * from the text's centre, turned by the TextTurn's sine and cosine, and drawn as a polyline with a
 * temporary solid pen.
 */
#include "watermark_frames.h"

#include "angle_tables.h"

namespace {

constexpr int kCirclePoints = 361;
constexpr int kCirclePenWidth = 10;

// With y growing downward, a positive angle turns the offset anticlockwise on screen: at 90
// degrees, (1, 0) goes to (0, -1). Results are truncated toward zero.
POINT Turned(POINT centre, double dx, double dy, const TextTurn& turn) {
    return POINT{centre.x + static_cast<LONG>(dx * turn.cosine + dy * turn.sine),
                 centre.y + static_cast<LONG>(dy * turn.cosine - dx * turn.sine)};
}

void DrawWithPen(HDC dc, const POINT* points, int count, int width, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    Polyline(dc, points, count);
    SelectObject(dc, old);
    DeleteObject(pen);
}

bool Upright(int angle) {
    return angle == 0 || angle == 1800 || angle == 3600;
}

bool QuarterTurned(int angle) {
    return angle == 900 || angle == 2700;
}

} // namespace

void DrawCircleFrame(HDC dc, POINT centre, const TextTurn& turn, COLORREF colour) {
    // For example, half extents of 40 by 20 give radii of 50 and 27.
    int across = turn.halfWidth * 125 / 100;
    int down = turn.halfHeight * 135 / 100;
    POINT points[kCirclePoints];
    // Point 360 falls at the same angle as point 0, so the polyline closes.
    for (int i = 0; i < kCirclePoints; ++i) {
        double dx = across * CosTenths(i * 10) / 1000.0;
        double dy = -down * SinTenths(i * 10) / 1000.0;
        points[i] = Turned(centre, dx, dy, turn);
    }
    int state = SaveDC(dc);
    DrawWithPen(dc, points, kCirclePoints, kCirclePenWidth, colour);
    RestoreDC(dc, state);
}

void DrawSquareFrame(HDC dc, POINT centre, const TextTurn& turn, int angle, COLORREF colour,
                     int penWidth) {
    double a = turn.halfWidth * 115 / 100;
    double b = turn.halfHeight * 125 / 100;
    POINT c[5] = {Turned(centre, -a, -b, turn), Turned(centre, a, -b, turn),
                  Turned(centre, a, b, turn), Turned(centre, -a, b, turn)};
    // Rounding of the turned corners can leave edges a pixel off the axes; copying coordinates
    // makes the sides exactly horizontal and vertical. At angle 0 the top edge is c0 to c1; at
    // 900, c0 and c1 share x.
    if (Upright(angle)) {
        c[3].x = c[0].x;
        c[1].y = c[0].y;
        c[2].x = c[1].x;
        c[3].y = c[2].y;
    } else if (QuarterTurned(angle)) {
        c[1].x = c[0].x;
        c[3].y = c[0].y;
        c[2].y = c[1].y;
        c[3].x = c[2].x;
    }
    // The fifth point repeats the first to close the outline.
    c[4] = c[0];
    DrawWithPen(dc, c, 5, penWidth, colour);
}
