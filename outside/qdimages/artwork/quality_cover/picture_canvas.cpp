/*
 * Implements the canvas's round shapes and peaks by testing every pixel of a bounding square, and
 * writes the picture and mask layers through the shared bitmap writer, turning colours to grey on
 * the way when asked.
 */
#include "picture_canvas.h"

namespace qualityart {

Colour GreyOf(Colour c) {
    // Luma weights of 0.299, 0.587 and 0.114 in thousandths, with 500 for rounding: white gives
    // (255000 + 500) / 1000 = 255.
    auto y = static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000);
    return {y, y, y};
}

// The limit r * r + r takes in a little more than the true circle: radius 1 gives the full 3 x 3
// square, since the corners' 2 equals the limit.
void Canvas::Disc(int cx, int cy, int radius, Colour colour) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius + radius)
                Put(cx + x, cy + y, colour);
}

void Canvas::Ring(int cx, int cy, int radius, Colour colour) {
    int inner = (radius - 1) * (radius - 1) + radius - 1;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            int d = x * x + y * y;
            if (d <= radius * radius + radius && d > inner)
                Put(cx + x, cy + y, colour);
        }
}

void Canvas::Peak(int x, int y, int bottom, int slope, Colour colour) {
    for (int row = y; row < bottom; ++row) {
        int half = (row - y) * slope;
        Fill({x - half, row, x + half + 1, row + 1}, colour);
    }
}

bool Canvas::SavePicture(const std::string& path, bool grey) const {
    return artwork::SaveTrueColour(path, {Width(), Height()}, [&](int x, int y) {
        Colour c = At(artwork::Layer::Image, x, y);
        return grey ? GreyOf(c) : c;
    });
}

bool Canvas::SaveMask(const std::string& path) const {
    return SaveTrueColour(path, artwork::Layer::Mask);
}

} // namespace qualityart
