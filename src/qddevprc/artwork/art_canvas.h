// A small paletted drawing surface for the generator of QDDEVPRC's pictures: filled and
// outlined boxes, lines, polygons, tray plates and short texts, written out as 4-bit .bmp
// files in the palette of art_geometry.h.
#pragma once

#include "art_geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace printerart {

class Canvas {
public:
    Canvas(int width, int height);

    void Fill(Box box, Ink ink);
    void Frame(Box box, Ink ink);
    // A filled box with a one-pixel outline.
    void Panel(Box box, Ink fill, Ink line = Outline);
    void Line(Point from, Point to, Ink ink);
    // Fills the polygon and draws its edges.
    void Polygon(const std::vector<Point>& corners, Ink fill, Ink line = Outline);
    void Tray(const SideTray& tray, Ink fill, Ink line = Outline);
    // Text in the small capitals of tiny_font.h, its top-left corner at (x, y).
    void Text(int x, int y, std::string_view text, Ink ink);

    // Writes a 4-bit bottom-up .bmp file; false when it cannot be written.
    bool Save(const std::string& path) const;

private:
    void Put(int x, int y, Ink ink);

    int width_, height_;
    std::vector<Ink> pixels_;
};

// The corners of a tray plate.
std::vector<Point> TrayCorners(const SideTray& tray);

} // namespace printerart
