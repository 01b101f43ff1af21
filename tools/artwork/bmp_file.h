// Writing pictures as uncompressed bottom-up .bmp files, either in true colour (24 bits a
// pixel) or through a palette (4 or 8 bits a pixel).
#pragma once

#include "rgb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artwork {

// The colour of the pixel (x, y), y counted from the top.
using PixelSource = std::function<Rgb(int x, int y)>;

// The resolutions a header records: 72 and 96 dots per inch.
inline constexpr uint32_t kPixelsPerMetreAt72Dpi = 2835;
inline constexpr uint32_t kPixelsPerMetreAt96Dpi = 3780;

struct BmpSize {
    int width, height;
    uint32_t pixelsPerMetre = kPixelsPerMetreAt72Dpi;
};

// Writes a 24-bit file; false when it cannot be written.
bool SaveTrueColour(const std::string& path, BmpSize size, const PixelSource& pixel);

// Writes a 4-bit file when the palette has at most 16 colours, else an 8-bit one, the palette
// padded with black to the full 16 or 256 entries. Every pixel's colour must be in the palette
// (at most 256 colours). False when the file cannot be written.
bool SavePaletted(const std::string& path, BmpSize size, const std::vector<Rgb>& palette,
                  const PixelSource& pixel);

} // namespace artwork
