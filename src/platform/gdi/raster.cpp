// Shape rasterisation.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qd::gdi {
namespace {

// The on/off run lengths of the dash styles of 1-pixel pens.
std::vector<int> DashPattern(int style) {
    // Run lengths in pixels alternate on and off, starting with on: PS_DASH is 18 on and 6 off.
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        // Solid, null, inside-frame and other styles get no pattern and draw continuously.
        return {};
    }
}

// A round pen tip: the runs of a disc of the pen's width around a pixel.
std::vector<std::pair<int, std::pair<int, int>>> PenTip(int width) {
    std::vector<std::pair<int, std::pair<int, int>>> tip;
    // For even widths the centre moves half a pixel so that the disc spans exactly width pixels;
    // width 4 gives offsets -1 to 2 around 0.5 with radius 2.
    double centre = width % 2 == 0 ? 0.5 : 0.0, radius = width / 2.0;
    // low and high bound exactly width offsets: width 3 gives -1 to 1, and width 4 gives -1 to 2.
    int low = -(width - 1) / 2, high = width / 2;
    for (int dy = low; dy <= high; ++dy) {
        int first = high + 1, last = low - 1;
        for (int dx = low; dx <= high; ++dx) {
            if ((dx - centre) * (dx - centre) + (dy - centre) * (dy - centre) <=
                radius * radius + 1e-9) {
                first = std::min(first, dx);
                last = std::max(last, dx);
            }
        }
        if (first <= last)
            tip.push_back({dy, {first, last + 1}});
    }
    return tip;
}

// Walks the pixels of a segment, end pixel excluded.
template <class Fn> void WalkSegment(POINT a, POINT b, Fn plot) {
    // This is Bresenham's line walk with one error term that covers both axes; dy is held
    // negative.
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int error = dx + dy, x = a.x, y = a.y;
    while (x != b.x || y != b.y) {
        plot(x, y);
        int twice = 2 * error;
        // Both tests can pass on the same step, which moves diagonally.
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Cuts a segment down to the part inside box (Liang-Barsky); false when none of it is.
// Segments that lie inside keep their exact end points.
bool ClipSegment(POINT& a, POINT& b, const RECT& box) {
    auto inside = [&](POINT p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    };
    // A segment that lies wholly inside is returned untouched, so no rounding shifts its ends.
    if (inside(a) && inside(b))
        return true;
    double t0 = 0, t1 = 1, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a.x) - box.left, double(box.right) - a.x, double(a.y) - box.top,
                         double(box.bottom) - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge misses the box entirely when it starts outside that
        // edge.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // If the segment enters after it leaves, it misses the box.
    if (t0 > t1)
        return false;
    // The clipped ends are rounded to the nearest pixel.
    POINT from{LONG(std::lround(a.x + t0 * dx)), LONG(std::lround(a.y + t0 * dy))};
    POINT to{LONG(std::lround(a.x + t1 * dx)), LONG(std::lround(a.y + t1 * dy))};
    a = from;
    b = to;
    return true;
}

} // namespace

void StrokePath(Spans& out, const std::vector<POINT>& points, const PenShape& pen, bool closed,
                const RECT& limit) {
    std::vector<POINT> path = points;
    if (closed && path.size() > 1)
        path.push_back(path.front());
    // The box is widened by the pen width plus 2, so that pen tips centred just outside the limit
    // but reaching into it are still stamped.
    int margin = pen.width + 2;
    RECT box{limit.left - margin, limit.top - margin, limit.right + margin, limit.bottom + margin};
    auto walk = [&](size_t i, auto plot) {
        POINT a = path[i - 1], b = path[i];
        if (ClipSegment(a, b, box))
            WalkSegment(a, b, plot);
    };
    if (pen.width <= 1) {
        std::vector<int> dashes = DashPattern(pen.style);
        size_t dash = 0;
        // The dash state is kept across segments, so a pattern runs on through the corners of the
        // path.
        int left = dashes.empty() ? 0 : dashes[0];
        for (size_t i = 1; i < path.size(); ++i) {
            walk(i, [&](int x, int y) {
                // Even run indices are the on runs.
                if (dash % 2 == 0)
                    out.Add(y, x, x + 1);
                // left counts down once per pixel, and the next run starts when it reaches 0.
                if (!dashes.empty() && --left == 0) {
                    dash = (dash + 1) % dashes.size();
                    left = dashes[dash];
                }
            });
        }
        return;
    }
    auto tip = PenTip(pen.width);
    auto stamp = [&](int x, int y) {
        for (auto& [dy, run] : tip)
            out.Add(y + dy, x + run.first, x + run.second);
    };
    // Each segment stamps every pixel it passes through; the next segment starts at the previous
    // one's end, which covers the joints.
    for (size_t i = 1; i < path.size(); ++i)
        walk(i, stamp);
    // WalkSegment leaves out end pixels, so the path's last point is stamped once here, but only
    // when it lies in the box.
    if (!path.empty() && path.back().x >= box.left && path.back().x <= box.right &&
        path.back().y >= box.top && path.back().y <= box.bottom)
        stamp(path.back().x, path.back().y);
}

Spans FillPolygon(const std::vector<PointF>& points, int fillMode, const RECT& limit) {
    Spans out;
    // Fewer than three points enclose no area, so nothing is filled.
    if (points.size() < 3)
        return out;
    double top = points[0].y, bottom = points[0].y;
    for (auto& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    // The rows run from the shape's bounds cut to the limit, and limit.bottom itself is included.
    int first = int(std::max<double>(std::floor(top), limit.top));
    int last = int(std::min<double>(std::ceil(bottom), limit.bottom));
    for (int y = first; y <= last; ++y) {
        // Each row is sampled at the vertical centre of its pixels.
        double centre = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const PointF& a = points[i];
            const PointF& b = points[(i + 1) % points.size()];
            // An edge counts when the centre lies in the half-open span from its low end to its
            // high end, so a vertex shared by two edges counts once and horizontal edges never
            // count.
            if ((a.y <= centre && b.y > centre) || (b.y <= centre && a.y > centre)) {
                double x = a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y);
                // Edges that run downwards count +1 and upward ones -1, for the winding rule.
                crossings.push_back({x, a.y < b.y ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            // Under WINDING a gap is inside while the running sum is non-zero, otherwise every
            // other gap is; for crossings at 2.3 and 7.8 the run is from ceil(1.8) = 2 to
            // ceil(7.3) = 8, so pixels 2 to 7, whose centres lie between them.
            bool inside = fillMode == WINDING ? winding != 0 : i % 2 == 0;
            if (inside)
                out.Add(y,
                        int(std::clamp<double>(std::ceil(crossings[i].x - 0.5), limit.left,
                                               limit.right)),
                        int(std::clamp<double>(std::ceil(crossings[i + 1].x - 0.5), limit.left,
                                               limit.right)));
        }
    }
    return out;
}

namespace {

// Whether the centre of pixel (x, y) lies in the ellipse inscribed in the box.
bool InEllipse(const RECT& box, int x, int y) {
    double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    // An empty or inverted box draws nothing.
    if (rx <= 0 || ry <= 0)
        return false;
    // The pixel centre in coordinates normalised to the ellipse's radii.
    double nx = (x + 0.5 - (box.left + rx)) / rx, ny = (y + 0.5 - (box.top + ry)) / ry;
    return nx * nx + ny * ny <= 1.0;
}

template <class Keep> Spans EllipsePixels(const RECT& box, const RECT& limit, Keep keep) {
    Spans out;
    // Only pixels in both the box and the limit are tested, each half-open.
    for (int y = std::max(box.top, limit.top); y < std::min(box.bottom, limit.bottom); ++y)
        for (int x = std::max(box.left, limit.left); x < std::min(box.right, limit.right); ++x)
            if (InEllipse(box, x, y) && keep(x, y))
                out.Add(y, x, x + 1);
    return out;
}

} // namespace

Spans FillEllipse(const RECT& box, const RECT& limit) {
    return EllipsePixels(box, limit, [](int, int) { return true; });
}

Spans EllipseOutline(const RECT& box, int width, const RECT& limit) {
    if (width <= 1)
        return EllipsePixels(box, limit, [&](int x, int y) {
            // A 1-pixel outline keeps the inside pixels that have at least one of their four
            // neighbours outside.
            return !InEllipse(box, x - 1, y) || !InEllipse(box, x + 1, y) ||
                   !InEllipse(box, x, y - 1) || !InEllipse(box, x, y + 1);
        });
    // A thicker outline keeps the pixels outside an ellipse shrunk by width on each side; for
    // example a box from 0 to 20 with width 3 gives an inner box from 3 to 17.
    RECT inner{box.left + width, box.top + width, box.right - width, box.bottom - width};
    return EllipsePixels(box, limit, [&](int x, int y) { return !InEllipse(inner, x, y); });
}

} // namespace qd::gdi
