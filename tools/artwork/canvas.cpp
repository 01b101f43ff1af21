/*
 * Keeps two parallel arrays, one colour and one ink flag per pixel, row by row from the top. Every
 * drawing call ends in Put or Erase, which clip to the canvas and change both arrays together. At
 * derives the three layers from those arrays, and SaveTrueColour hands At to the bitmap writer as
 * its pixel source.
 */
#include "canvas.h"

#include "tiny_font.h"

#include <cstdlib>

namespace artwork {

// The pixel count is multiplied in size_t, not int; every pixel starts as the background and
// uninked.
Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), background_(background),
      colours_(size_t(width) * height, background), inked_(colours_.size(), false) {}

void Canvas::Put(int x, int y, Rgb colour) {
    if (!Contains(x, y))
        return;
    colours_[IndexOf(x, y)] = colour;
    inked_[IndexOf(x, y)] = true;
}

void Canvas::Erase(int x, int y) {
    if (!Contains(x, y))
        return;
    colours_[IndexOf(x, y)] = background_;
    inked_[IndexOf(x, y)] = false;
}

void Canvas::Fill(Box box, Rgb colour) {
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            Put(x, y, colour);
}

// Four one-pixel strips; for {0, 0, 4, 3} they are rows 0 and 2 and columns 0 and 3, with each
// corner inked twice.
void Canvas::Frame(Box box, Rgb colour) {
    Fill({box.left, box.top, box.right, box.top + 1}, colour);
    Fill({box.left, box.bottom - 1, box.right, box.bottom}, colour);
    Fill({box.left, box.top, box.left + 1, box.bottom}, colour);
    Fill({box.right - 1, box.top, box.right, box.bottom}, colour);
}

void Canvas::Panel(Box box, Rgb fill, Rgb line) {
    Fill(box, fill);
    Frame(box, line);
}

// Integer line stepping with a running error: (0, 0) to (3, 1) starts with error 2 and inks (0,
// 0), (1, 0), (2, 1), (3, 1). One step may move x and y together.
void Canvas::Line(Point from, Point to, Rgb colour) {
    int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (Point p = from;;) {
        Put(p.x, p.y, colour);
        if (p.x == to.x && p.y == to.y)
            return;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}

void Canvas::Text(int x, int y, std::string_view text, Rgb colour) {
    ForEachDot(text, [&](int dotX, int dotY) { Put(x + dotX, y + dotY, colour); });
}

// Only colours change: ink flags stay as they are, and Erase still writes the unmapped
// background_.
void Canvas::Recolour(Rgb (*change)(Rgb)) {
    for (Rgb& c : colours_)
        c = change(c);
}

// No clipping here: x and y must lie inside the canvas.
Rgb Canvas::At(Layer layer, int x, int y) const {
    bool inked = inked_[IndexOf(x, y)];
    switch (layer) {
    case Layer::Image:
        return inked ? colours_[IndexOf(x, y)] : kBlack;
    case Layer::Mask:
        return inked ? kBlack : kWhite;
    case Layer::Drawn:
        break;
    }
    return colours_[IndexOf(x, y)];
}

bool Canvas::SaveTrueColour(const std::string& path, Layer layer, uint32_t pixelsPerMetre) const {
    return artwork::SaveTrueColour(path, {width_, height_, pixelsPerMetre},
                                   [&](int x, int y) { return At(layer, x, y); });
}

} // namespace artwork
