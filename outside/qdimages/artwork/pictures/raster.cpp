#include "raster.h"

#include "tiny_font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace previewart {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The smallest pixel size that holds the colours: 4 bits at least, so that every picture
// loads as a colour bitmap.
int BitsFor(size_t colours) {
    if (colours <= 16)
        return 4;
    return colours <= 256 ? 8 : 24;
}

uint8_t Mix(uint8_t from, uint8_t to, double amount) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * amount));
}

// Twice the signed area of the triangle: which side of the line a-b the point p lies on.
double Side(Point a, Point b, Point p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool Within(Point p, Rect r) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

Colour GreyOf(Colour c) {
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
    return {r, [](Point) { return true; }};
}

Region DiscRegion(Point centre, double rx, double ry) {
    Rect bounds{centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry};
    return {bounds, [=](Point p) {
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
                double t = length2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / length2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
                return dx * dx + dy * dy <= half * half;
            }};
}

// Winding rule: a point is inside when the edges wind round it.
Region PolygonRegion(std::vector<Point> corners) {
    Rect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Point c : corners)
        bounds = {std::min(bounds.left, c.x), std::min(bounds.top, c.y),
                  std::max(bounds.right, c.x), std::max(bounds.bottom, c.y)};
    return {bounds, [corners = std::move(corners)](Point p) {
                int winding = 0;
                for (size_t i = 0; i < corners.size(); ++i) {
                    Point a = corners[i], b = corners[(i + 1) % corners.size()];
                    if (a.y <= p.y && b.y > p.y && Side(a, b, p) > 0)
                        ++winding;
                    else if (a.y > p.y && b.y <= p.y && Side(a, b, p) < 0)
                        --winding;
                }
                return winding != 0;
            }};
}

Region RoundedRegion(Rect r, double radius) {
    Rect inner = r.Inset(radius);
    return {r, [=](Point p) {
                double dx = std::max({inner.left - p.x, 0.0, p.x - inner.right});
                double dy = std::max({inner.top - p.y, 0.0, p.y - inner.bottom});
                return dx * dx + dy * dy <= radius * radius;
            }};
}

Picture::Picture(int width, int height)
    : width_(width), height_(height), clip_{0, 0, double(width), double(height)},
      colours_(size_t(width) * height, kWhite), shape_(size_t(width) * height, false) {}

void Picture::Set(const Region& region, Colour c, bool shape) {
    Rect r = region.bounds;
    int x0 = std::max(0, int(std::floor(std::max(r.left, clip_.left))));
    int y0 = std::max(0, int(std::floor(std::max(r.top, clip_.top))));
    int x1 = std::min(width_, int(std::ceil(std::min(r.right, clip_.right))));
    int y1 = std::min(height_, int(std::ceil(std::min(r.bottom, clip_.bottom))));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Point centre{x + 0.5, y + 0.5};
            if (Within(centre, clip_) && Within(centre, r) && region.contains(centre)) {
                colours_[size_t(y) * width_ + x] = c;
                shape_[size_t(y) * width_ + x] = shape;
            }
        }
}

void Picture::Outline(Rect r, Colour c, double width) {
    Box({r.left, r.top, r.right, r.top + width}, c);
    Box({r.left, r.bottom - width, r.right, r.bottom}, c);
    Box({r.left, r.top, r.left + width, r.bottom}, c);
    Box({r.right - width, r.top, r.right, r.bottom}, c);
}

void Picture::Digits(int x, int y, std::string_view digits, Colour c, int scale) {
    using printerart::kGlyphHeight, printerart::kGlyphWidth;
    for (char digit : digits) {
        if (const printerart::Glyph* glyph = printerart::GlyphOf(digit))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if ((*glyph)[row][col] == '#')
                        Box({double(x + col * scale), double(y + row * scale),
                             double(x + (col + 1) * scale), double(y + (row + 1) * scale)},
                            c);
        x += (kGlyphWidth + 1) * scale;
    }
}

void Picture::Unclip() {
    clip_ = {0, 0, double(width_), double(height_)};
}

void Picture::MakeGrey() {
    for (Colour& c : colours_)
        c = GreyOf(c);
}

bool Picture::SavePlain(const std::string& path) const {
    return Save(path, [this](size_t i) { return colours_[i]; });
}

bool Picture::SaveImage(const std::string& path) const {
    return Save(path, [this](size_t i) { return shape_[i] ? colours_[i] : kBlack; });
}

bool Picture::SaveMask(const std::string& path) const {
    return Save(path, [this](size_t i) { return shape_[i] ? kBlack : kWhite; });
}

// A bottom-up BI_RGB .bmp file; paletted when the picture has at most 256 colours.
bool Picture::Save(const std::string& path, const std::function<Colour(size_t)>& pixel) const {
    auto key = [](Colour c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; };
    std::map<uint32_t, uint32_t> palette;
    for (size_t i = 0; i < colours_.size(); ++i)
        palette.emplace(key(pixel(i)), 0);
    int bits = BitsFor(palette.size());
    size_t entries = bits == 24 ? 0 : size_t(1) << bits;
    uint32_t index = 0;
    for (auto& [colour, slot] : palette)
        slot = index++;
    size_t stride = (size_t(width_) * bits + 31) / 32 * 4;
    size_t offset = kFileHeaderBytes + kInfoHeaderBytes + 4 * entries;
    std::vector<uint8_t> file;
    PutLittleEndian(file, 0x4D42, 2);
    PutLittleEndian(file, uint32_t(offset + stride * height_), 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, uint32_t(offset), 4);
    for (uint32_t v : {uint32_t(kInfoHeaderBytes), uint32_t(width_), uint32_t(height_)})
        PutLittleEndian(file, v, 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, uint32_t(bits), 2);
    for (uint32_t v : {0u, uint32_t(stride * height_), 3780u, 3780u, uint32_t(entries), 0u})
        PutLittleEndian(file, v, 4);
    std::vector<uint32_t> colours(entries, 0);
    for (auto& [colour, slot] : palette)
        if (slot < entries)
            colours[slot] = colour;
    for (uint32_t colour : colours)
        PutLittleEndian(file, colour, 4);
    for (int y = height_ - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width_; ++x) {
            Colour c = pixel(size_t(y) * width_ + x);
            if (bits == 24) {
                row[3 * x] = c.b;
                row[3 * x + 1] = c.g;
                row[3 * x + 2] = c.r;
            } else if (bits == 8) {
                row[x] = static_cast<uint8_t>(palette[key(c)]);
            } else {
                row[x / 2] |= static_cast<uint8_t>(palette[key(c)] << (x % 2 ? 0 : 4));
            }
        }
        file.insert(file.end(), row.begin(), row.end());
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

} // namespace previewart
