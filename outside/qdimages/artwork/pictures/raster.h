// The drawing surface of the preview pictures' generator: an RGB picture in which every
// painted pixel is also marked as part of the shape. A picture is written out as a plain
// bitmap, or as the image and mask pair that the pages draw over their background (the mask
// black where the shape is and white elsewhere, the image black outside the shape).
#pragma once

#include "canvas.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace previewart {

using Colour = artwork::Rgb;
using artwork::kBlack;
using artwork::kWhite;

// The grey that a grayscale print gives for a colour.
Colour GreyOf(Colour c);
// The colour mixed with white: `amount` 0 keeps it, 1 gives white.
Colour Paler(Colour c, double amount);
Colour Darker(Colour c, double amount);

struct Point {
    double x, y;
};

// Edges in pixels: the pixel (x, y) lies inside when its centre (x + 0.5, y + 0.5) does.
struct Rect {
    double left, top, right, bottom;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    Rect Inset(double d) const { return {left + d, top + d, right - d, bottom - d}; }
    Rect Moved(double dx, double dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
};

// A region: a box around it, and whether a point inside the box lies in the region.
struct Region {
    Rect bounds;
    std::function<bool(Point)> contains;
};

Region BoxRegion(Rect r);
Region DiscRegion(Point centre, double rx, double ry);
// The points within half the width of the segment.
Region StrokeRegion(Point a, Point b, double width);
Region PolygonRegion(std::vector<Point> corners);
// A box whose corners are cut round with the radius.
Region RoundedRegion(Rect r, double radius);

class Picture {
public:
    Picture(int width, int height);

    int Width() const { return canvas_.Width(); }
    int Height() const { return canvas_.Height(); }

    // Paints the pixels of the region inside the clip with the colour and marks them as
    // shape.
    void Paint(const Region& region, Colour c) { Set(region, c, true); }
    // Takes the pixels of the region out of the shape again (white, unmarked).
    void Erase(const Region& region) { Set(region, kWhite, false); }

    void Box(Rect r, Colour c) { Paint(BoxRegion(r), c); }
    // A box's edges, `width` pixels wide, inside the box.
    void Outline(Rect r, Colour c, double width = 1);
    void Disc(Point centre, double radius, Colour c) {
        Paint(DiscRegion(centre, radius, radius), c);
    }
    void Stroke(Point a, Point b, double width, Colour c) { Paint(StrokeRegion(a, b, width), c); }
    void Polygon(std::vector<Point> corners, Colour c) {
        Paint(PolygonRegion(std::move(corners)), c);
    }
    // Digits in the 5 x 7 glyphs, `scale` pixels a glyph dot, top-left corner at (x, y).
    void Digits(int x, int y, std::string_view digits, Colour c, int scale = 1);

    // Painting reaches only this box until the clip is reset.
    void Clip(Rect r) { clip_ = r; }
    void Unclip();

    // Every colour of the shape turned to its grey.
    void MakeGrey();

    // Writes the picture as a bitmap of its own: the shape's colours, white elsewhere.
    bool SavePlain(const std::string& path) const;
    // Writes the image (shape's colours, black elsewhere) and its mask.
    bool SaveImage(const std::string& path) const;
    bool SaveMask(const std::string& path) const;

private:
    void Set(const Region& region, Colour c, bool shape);
    bool Save(const std::string& path, artwork::Layer layer) const;

    artwork::Canvas canvas_;
    Rect clip_;
};

} // namespace previewart
