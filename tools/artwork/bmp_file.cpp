/*
 * Writes uncompressed BMP files: Headers builds the 14-byte file header, the 40-byte info header
 * and the palette, and AppendRows adds pixel rows from the bottom up, each padded to whole 4-byte
 * words. The paletted saver picks 4 or 8 bits and maps each pixel's colour to its palette index.
 */
#include "bmp_file.h"

#include <cstdio>
#include <map>

namespace artwork {
namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

size_t StrideOf(int width, int bits) {
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits is 120 bits, rounded up to
    // 128, which is 16 bytes.
    return (size_t(width) * bits + 31) / 32 * 4;
}

// The file and info headers followed by the palette.
std::vector<uint8_t> Headers(BmpSize size, int bits, const std::vector<uint32_t>& palette) {
    uint32_t imageBytes = uint32_t(StrideOf(size.width, bits) * size.height);
    uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes + 4 * uint32_t(palette.size());
    std::vector<uint8_t> file;
    PutLittleEndian(file, 0x4D42, 2);
    for (uint32_t v : {offset + imageBytes, 0u, offset, kInfoHeaderBytes, uint32_t(size.width),
                       uint32_t(size.height)})
        PutLittleEndian(file, v, 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, uint32_t(bits), 2);
    // No compression, the image size, one resolution both ways, then the palette entry count and
    // zero important colours.
    for (uint32_t v :
         {0u, imageBytes, size.pixelsPerMetre, size.pixelsPerMetre, uint32_t(palette.size()), 0u})
        PutLittleEndian(file, v, 4);
    for (uint32_t colour : palette)
        PutLittleEndian(file, colour, 4);
    return file;
}

// Appends the rows bottom-up; `put(row, x, y)` stores the pixel (x, y) in its row.
void AppendRows(std::vector<uint8_t>& file, BmpSize size, int bits,
                const std::function<void(std::vector<uint8_t>&, int, int)>& put) {
    // A positive height in the header means the file stores the last row first.
    for (int y = size.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(StrideOf(size.width, bits), 0);
        for (int x = 0; x < size.width; ++x)
            put(row, x, y);
        file.insert(file.end(), row.begin(), row.end());
    }
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

} // namespace

bool SaveTrueColour(const std::string& path, BmpSize size, const PixelSource& pixel) {
    std::vector<uint8_t> file = Headers(size, 24, {});
    AppendRows(file, size, 24, [&](std::vector<uint8_t>& row, int x, int y) {
        Rgb c = pixel(x, y);
        // Each pixel is stored blue, green, red.
        row[3 * x] = c.b;
        row[3 * x + 1] = c.g;
        row[3 * x + 2] = c.r;
    });
    return WriteFile(path, file);
}

bool SavePaletted(const std::string& path, BmpSize size, const std::vector<Rgb>& palette,
                  const PixelSource& pixel) {
    int bits = palette.size() <= 16 ? 4 : 8;
    // All 2^bits entries are written, unused ones zero: 17 colours take 8 bits and a 256-entry
    // palette.
    std::vector<uint32_t> entries(size_t(1) << bits, 0);
    std::map<uint32_t, uint8_t> indexOf;
    for (size_t i = 0; i < palette.size(); ++i) {
        entries[i] = PackedOf(palette[i]);
        // emplace keeps the first index of a repeated colour; a pixel whose colour is not in the
        // palette makes at() throw std::out_of_range.
        indexOf.emplace(entries[i], uint8_t(i));
    }
    std::vector<uint8_t> file = Headers(size, bits, entries);
    AppendRows(file, size, bits, [&](std::vector<uint8_t>& row, int x, int y) {
        uint8_t index = indexOf.at(PackedOf(pixel(x, y)));
        if (bits == 8)
            row[x] = index;
        else
            row[x / 2] |= uint8_t(index << (x % 2 ? 0 : 4));
    });
    return WriteFile(path, file);
}

} // namespace artwork
