// The drawing surface of the generator of QDDEVPRC's pictures: the shared canvas drawn in the
// sixteen inks of art_geometry.h, with the polygons and tray plates of the printer's parts,
// written out as 4-bit .bmp files in that palette.
#pragma once

#include "art_geometry.h"
#include "canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace printerart {

class Canvas {
public:
    Canvas(int width, int height);

    void Fill(Box box, Ink ink) { canvas_.Fill(box, kPalette[ink]); }
    void Frame(Box box, Ink ink) { canvas_.Frame(box, kPalette[ink]); }
    // A filled box with a one-pixel outline.
    void Panel(Box box, Ink fill, Ink line = Outline) {
        canvas_.Panel(box, kPalette[fill], kPalette[line]);
    }
    void Line(Point from, Point to, Ink ink) { canvas_.Line(from, to, kPalette[ink]); }
    // Fills the polygon and draws its edges.
    void Polygon(const std::vector<Point>& corners, Ink fill, Ink line = Outline);
    void Tray(const SideTray& tray, Ink fill, Ink line = Outline);
    // Text in the small capitals of tiny_font.h, its top-left corner at (x, y).
    void Text(int x, int y, std::string_view text, Ink ink) {
        canvas_.Text(x, y, text, kPalette[ink]);
    }

    // Writes a 4-bit bottom-up .bmp file; false when it cannot be written.
    bool Save(const std::string& path) const;

private:
    artwork::Canvas canvas_;
};

// The corners of a tray plate.
std::vector<Point> TrayCorners(const SideTray& tray);

} // namespace printerart
