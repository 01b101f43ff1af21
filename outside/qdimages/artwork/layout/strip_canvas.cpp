#include "strip_canvas.h"

#include <cstdio>
#include <cstdlib>

namespace layoutart {
namespace {

void Word16(std::FILE* file, uint32_t v) {
    std::fputc(static_cast<int>(v & 0xFF), file);
    std::fputc(static_cast<int>((v >> 8) & 0xFF), file);
}

void Word32(std::FILE* file, uint32_t v) {
    Word16(file, v & 0xFFFF);
    Word16(file, v >> 16);
}

template <typename PixelOf> bool WriteBmp(const std::string& path, int height, PixelOf pixel) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const uint32_t rowBytes = kCell * 3; // 96: already a multiple of four
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(height);
    std::fputs("BM", file);
    Word32(file, 54 + dataBytes);
    Word32(file, 0);
    Word32(file, 54);
    Word32(file, 40);
    Word32(file, kCell);
    Word32(file, static_cast<uint32_t>(height));
    Word16(file, 1);
    Word16(file, 24);
    Word32(file, 0);
    Word32(file, dataBytes);
    Word32(file, 2835);
    Word32(file, 2835);
    Word32(file, 0);
    Word32(file, 0);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < kCell; ++x) {
            Rgb c = pixel(x, y);
            std::fputc(c.b, file);
            std::fputc(c.g, file);
            std::fputc(c.r, file);
        }
    return std::fclose(file) == 0;
}

} // namespace

Strip::Strip(int cells)
    : cells_(cells), image_(static_cast<size_t>(kCell * kCell * cells), Rgb{0, 0, 0}),
      drawn_(image_.size(), false) {}

void Strip::Put(int cell, int x, int y, Rgb colour) {
    if (cell < 0 || cell >= cells_ || x < 0 || x >= kCell || y < 0 || y >= kCell)
        return;
    size_t at = static_cast<size_t>((cell * kCell + y) * kCell + x);
    image_[at] = colour;
    drawn_[at] = true;
}

void Strip::Fill(int cell, Box box, Rgb colour) {
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            Put(cell, x, y, colour);
}

void Strip::Frame(int cell, Box box, Rgb colour) {
    Line(cell, box.left, box.top, box.right, box.top, colour);
    Line(cell, box.left, box.bottom, box.right, box.bottom, colour);
    Line(cell, box.left, box.top, box.left, box.bottom, colour);
    Line(cell, box.right, box.top, box.right, box.bottom, colour);
}

void Strip::Panel(int cell, Box box, Rgb fill, Rgb edge) {
    Fill(cell, box, fill);
    Frame(cell, box, edge);
}

void Strip::Line(int cell, int x0, int y0, int x1, int y1, Rgb colour) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Put(cell, x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

bool Strip::Save(const std::string& imagePath, const std::string& maskPath) const {
    int height = kCell * cells_;
    auto at = [](int x, int y) { return static_cast<size_t>(y * kCell + x); };
    bool image = WriteBmp(imagePath, height, [&](int x, int y) { return image_[at(x, y)]; });
    bool mask = WriteBmp(maskPath, height, [&](int x, int y) {
        return drawn_[at(x, y)] ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    });
    return image && mask;
}

} // namespace layoutart
