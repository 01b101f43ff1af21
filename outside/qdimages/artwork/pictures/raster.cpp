/*
 * Provides colour helpers, shape regions and the Picture that renders them. A Region pairs a
 * bounding rectangle with a test for whether a point lies inside. Set is where a region reaches
 * the canvas: it samples each pixel centre inside both the clip and the bounds. Save gathers the
 * layer's distinct colours and chooses a paletted or a true-colour bitmap.
 */
#include "raster.h"

#include "tiny_font.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace previewart {
namespace {

uint8_t Mix(uint8_t from, uint8_t to, double amount) {
    // This is linear mixing with rounding: from 100 toward 255 at 0.5 gives 177.5, which rounds to
    // 178.
    return static_cast<uint8_t>(std::lround(from + (to - from) * amount));
}

// Twice the signed area of the triangle: which side of the line a-b the point p lies on.
double Side(Point a, Point b, Point p) {
    // The result is zero on the line and changes sign from one side of it to the other.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool Within(Point p, Rect r) {
    // The test is half-open, so rectangles that meet at an edge never both claim the same pixel
    // centre.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

Colour GreyOf(Colour c) {
    // The weights total 100, so the result stays within 0 to 255: pure red (255, 0, 0) gives 76.
    auto grey = static_cast<uint8_t>((30 * c.r + 59 * c.g + 11 * c.b) / 100);
    return {grey, grey, grey};
}

Colour Paler(Colour c, double amount) {
    return {Mix(c.r, 255, amount), Mix(c.g, 255, amount), Mix(c.b, 255, amount)};
}

Colour Darker(Colour c, double amount) {
    return {Mix(c.r, 0, amount), Mix(c.g, 0, amount), Mix(c.b, 0, amount)};
}

Region BoxRegion(Rect r) {
    // Every point passes the test, so the box is exactly its bounds.
    return {r, [](Point) { return true; }};
}

Region DiscRegion(Point centre, double rx, double ry) {
    Rect bounds{centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry};
    return {bounds, [=](Point p) {
                // This is the ellipse test in coordinates scaled by each radius: a point at
                // (centre.x + rx, centre.y) gives dx = 1 and dy = 0, which lies on the edge and
                // counts as inside.
                double dx = (p.x - centre.x) / rx, dy = (p.y - centre.y) / ry;
                return dx * dx + dy * dy <= 1.0;
            }};
}

Region StrokeRegion(Point a, Point b, double width) {
    double half = width / 2;
    Rect bounds{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
                std::max(a.y, b.y) + half};
    return {bounds, [=](Point p) {
                double vx = b.x - a.x, vy = b.y - a.y;
                double length2 = vx * vx + vy * vy;
                // t is the projection onto the segment, clamped so the ends become round caps; a
                // zero-length segment keeps t at 0 and draws a disc around a.
                double t = length2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / length2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
                return dx * dx + dy * dy <= half * half;
            }};
}

// Winding rule: a point is inside when the edges wind round it.
Region PolygonRegion(std::vector<Point> corners) {
    // The bounds start from the first corner, so the polygon needs at least one corner.
    Rect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Point c : corners)
        bounds = {std::min(bounds.left, c.x), std::min(bounds.top, c.y),
                  std::max(bounds.right, c.x), std::max(bounds.bottom, c.y)};
    return {bounds, [corners = std::move(corners)](Point p) {
                int winding = 0;
                for (size_t i = 0; i < corners.size(); ++i) {
                    Point a = corners[i], b = corners[(i + 1) % corners.size()];
                    // The y tests are half-open, so an edge whose endpoint lies on the point's row
                    // is counted only once; upward and downward crossings count with opposite
                    // signs.
                    if (a.y <= p.y && b.y > p.y && Side(a, b, p) > 0)
                        ++winding;
                    else if (a.y > p.y && b.y <= p.y && Side(a, b, p) < 0)
                        --winding;
                }
                // Nonzero winding fills places where a self-crossing outline overlaps itself,
                // rather than leaving them as holes.
                return winding != 0;
            }};
}

Region RoundedRegion(Rect r, double radius) {
    Rect inner = r.Inset(radius);
    return {r, [=](Point p) {
                // The distance to the rectangle shrunk by the radius is zero inside it, so only
                // the corners come out rounded.
                double dx = std::max({inner.left - p.x, 0.0, p.x - inner.right});
                double dy = std::max({inner.top - p.y, 0.0, p.y - inner.bottom});
                return dx * dx + dy * dy <= radius * radius;
            }};
}

Picture::Picture(int width, int height)
    : canvas_(width, height, kWhite), clip_{0, 0, double(width), double(height)} {}

void Picture::Set(const Region& region, Colour c, bool shape) {
    Rect r = region.bounds;
    // The pixel range is the bounds cut by the clip, widened to whole pixels and held inside the
    // picture.
    int x0 = std::max(0, int(std::floor(std::max(r.left, clip_.left))));
    int y0 = std::max(0, int(std::floor(std::max(r.top, clip_.top))));
    int x1 = std::min(Width(), int(std::ceil(std::min(r.right, clip_.right))));
    int y1 = std::min(Height(), int(std::ceil(std::min(r.bottom, clip_.bottom))));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // A pixel is drawn only when its centre is inside the shape: a box with right edge 2.4
            // covers columns 0 and 1, since centre 2.5 falls outside it.
            Point centre{x + 0.5, y + 0.5};
            if (!Within(centre, clip_) || !Within(centre, r) || !region.contains(centre))
                continue;
            // When shape is false, the pixel is erased rather than coloured.
            if (shape)
                canvas_.Put(x, y, c);
            else
                canvas_.Erase(x, y);
        }
}

void Picture::Outline(Rect r, Colour c, double width) {
    // The four bands lie inside r and overlap at the corners.
    Box({r.left, r.top, r.right, r.top + width}, c);
    Box({r.left, r.bottom - width, r.right, r.bottom}, c);
    Box({r.left, r.top, r.left + width, r.bottom}, c);
    Box({r.right - width, r.top, r.right, r.bottom}, c);
}

void Picture::Digits(int x, int y, std::string_view digits, Colour c, int scale) {
    // Each dot of the font becomes a scale × scale square, offset from (x, y).
    artwork::ForEachDot(digits, [&](int dotX, int dotY) {
        Box({double(x + dotX * scale), double(y + dotY * scale), double(x + (dotX + 1) * scale),
             double(y + (dotY + 1) * scale)},
            c);
    });
}

void Picture::Unclip() {
    // This puts the clip back to the whole picture.
    clip_ = {0, 0, double(Width()), double(Height())};
}

void Picture::MakeGrey() {
    canvas_.Recolour(GreyOf);
}

bool Picture::SavePlain(const std::string& path) const {
    return Save(path, artwork::Layer::Drawn);
}

bool Picture::SaveImage(const std::string& path) const {
    return Save(path, artwork::Layer::Image);
}

bool Picture::SaveMask(const std::string& path) const {
    return Save(path, artwork::Layer::Mask);
}

// Paletted, the colours in increasing order, when the layer has at most 256 colours.
bool Picture::Save(const std::string& path, artwork::Layer layer) const {
    auto pixel = [&](int x, int y) { return canvas_.At(layer, x, y); };
    // Keying on the packed value removes duplicates and keeps the colours in increasing order.
    std::map<uint32_t, Colour> colours;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            colours.emplace(artwork::PackedOf(pixel(x, y)), pixel(x, y));
    artwork::BmpSize size{Width(), Height(), artwork::kPixelsPerMetreAt96Dpi};
    // With more than 256 distinct colours, a palette cannot hold them, so the layer is written in
    // true colour.
    if (colours.size() > 256)
        return artwork::SaveTrueColour(path, size, pixel);
    std::vector<Colour> palette;
    // The palette follows the map's order, so the colours appear in increasing packed value.
    for (const auto& [packed, colour] : colours)
        palette.push_back(colour);
    return artwork::SavePaletted(path, size, palette, pixel);
}

} // namespace previewart
