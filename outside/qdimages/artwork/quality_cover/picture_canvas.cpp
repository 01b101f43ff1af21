#include "picture_canvas.h"

#include <cstdio>
#include <cstdlib>

namespace qualityart {
namespace {

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

Colour GreyOf(Colour c) {
    auto y = static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000);
    return {y, y, y};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height, kBlack),
      inked_(size_t(width) * height, false) {}

void Canvas::Put(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    size_t at = size_t(y) * width_ + x;
    pixels_[at] = colour;
    inked_[at] = true;
}

void Canvas::Fill(Box box, Colour colour) {
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            Put(x, y, colour);
}

void Canvas::Frame(Box box, Colour colour) {
    Fill({box.left, box.top, box.right, box.top + 1}, colour);
    Fill({box.left, box.bottom - 1, box.right, box.bottom}, colour);
    Fill({box.left, box.top, box.left + 1, box.bottom}, colour);
    Fill({box.right - 1, box.top, box.right, box.bottom}, colour);
}

void Canvas::Sheet(Box box, Colour fill, Colour outline) {
    Fill(box, fill);
    Frame(box, outline);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Colour colour) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int error = dx + dy;;) {
        Put(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        if (2 * error >= dy) {
            error += dy;
            x0 += sx;
        }
        if (2 * error <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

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
    return Save(path, false, grey);
}

bool Canvas::SaveMask(const std::string& path) const {
    return Save(path, true, false);
}

bool Canvas::Save(const std::string& path, bool mask, bool grey) const {
    size_t stride = (size_t(width_) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> file;
    Put16(file, 0x4D42);
    Put32(file, unsigned(54 + stride * height_));
    Put32(file, 0);
    Put32(file, 54);
    for (unsigned v : {40u, unsigned(width_), unsigned(height_)})
        Put32(file, v);
    Put16(file, 1);
    Put16(file, 24);
    for (unsigned v : {0u, unsigned(stride * height_), 2835u, 2835u, 0u, 0u})
        Put32(file, v);
    for (int y = height_ - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width_; ++x) {
            size_t at = size_t(y) * width_ + x;
            Colour c = mask ? (inked_[at] ? kBlack : kWhite) : pixels_[at];
            if (grey)
                c = GreyOf(c);
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
        file.insert(file.end(), row.begin(), row.end());
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

} // namespace qualityart
