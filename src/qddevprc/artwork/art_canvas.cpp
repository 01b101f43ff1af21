#include "art_canvas.h"

#include "tiny_font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace printerart {
namespace {

void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The x positions where the polygon's edges cross the horizontal line through pixel centres
// of row y, in increasing order.
std::vector<double> Crossings(const std::vector<Point>& corners, int y) {
    std::vector<double> xs;
    double cy = y + 0.5;
    for (size_t i = 0; i < corners.size(); ++i) {
        Point a = corners[i], b = corners[(i + 1) % corners.size()];
        if ((a.y <= cy) == (b.y <= cy))
            continue;
        xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

} // namespace

std::vector<Point> TrayCorners(const SideTray& tray) {
    int direction = tray.toLeft ? -1 : 1;
    int tipX = tray.faceX + direction * tray.length;
    int rise = std::max(1, tray.length / 4);
    return {{tray.faceX, tray.y},
            {tipX, tray.y - rise},
            {tipX, tray.y - rise + tray.thickness - 1},
            {tray.faceX, tray.y + tray.thickness - 1}};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height, White) {}

void Canvas::Put(int x, int y, Ink ink) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[size_t(y) * width_ + x] = ink;
}

void Canvas::Fill(Box box, Ink ink) {
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            Put(x, y, ink);
}

void Canvas::Frame(Box box, Ink ink) {
    Fill({box.left, box.top, box.right, box.top + 1}, ink);
    Fill({box.left, box.bottom - 1, box.right, box.bottom}, ink);
    Fill({box.left, box.top, box.left + 1, box.bottom}, ink);
    Fill({box.right - 1, box.top, box.right, box.bottom}, ink);
}

void Canvas::Panel(Box box, Ink fill, Ink line) {
    Fill(box, fill);
    Frame(box, line);
}

void Canvas::Line(Point from, Point to, Ink ink) {
    int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (Point p = from;;) {
        Put(p.x, p.y, ink);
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

void Canvas::Polygon(const std::vector<Point>& corners, Ink fill, Ink line) {
    auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                           [](Point a, Point b) { return a.y < b.y; });
    for (int y = low->y; y <= high->y; ++y) {
        std::vector<double> xs = Crossings(corners, y);
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(xs[i] + 0.5); x + 0.5 < xs[i + 1]; ++x)
                Put(x, y, fill);
    }
    for (size_t i = 0; i < corners.size(); ++i)
        Line(corners[i], corners[(i + 1) % corners.size()], line);
}

void Canvas::Tray(const SideTray& tray, Ink fill, Ink line) {
    std::vector<Point> corners = TrayCorners(tray);
    Polygon(corners, fill, line);
    Point tip = corners[1];
    Line({tip.x, tip.y - 2}, tip, line);
}

void Canvas::Text(int x, int y, std::string_view text, Ink ink) {
    for (char c : text) {
        if (const Glyph* glyph = GlyphOf(c))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if ((*glyph)[row][col] == '#')
                        Put(x + col, y + row, ink);
        x += kGlyphAdvance;
    }
}

bool Canvas::Save(const std::string& path) const {
    size_t stride = ((size_t(width_) * 4 + 31) / 32) * 4;
    size_t headers = 14 + 40 + 4 * kPalette.size();
    std::vector<uint8_t> file;
    Put16(file, 0x4D42);
    Put32(file, unsigned(headers + stride * height_));
    Put32(file, 0);
    Put32(file, unsigned(headers));
    for (unsigned v : {40u, unsigned(width_), unsigned(height_)})
        Put32(file, v);
    Put16(file, 1);
    Put16(file, 4);
    for (unsigned v : {0u, unsigned(stride * height_), 2835u, 2835u, 16u, 0u})
        Put32(file, v);
    for (Rgb c : kPalette)
        Put32(file, (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b);
    for (int y = height_ - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width_; ++x)
            row[x / 2] |= pixels_[size_t(y) * width_ + x] << (x % 2 ? 0 : 4);
        file.insert(file.end(), row.begin(), row.end());
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

} // namespace printerart
