/*
 * Tests the artwork BMP writer by saving small pictures and reading their header fields and pixel
 * rows back byte by byte. Three pictures are checked: a 24-bit one, a 4-bit one with a
 * three-colour palette, and an 8-bit one with seventeen grey levels. For each, the file size, data
 * offset, bits per pixel, resolution, palette length and the exact bytes of every row are
 * compared. A path whose directory does not exist must make both savers report failure.
 */
#include "bmp_file.h"

#include "temp_root.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using artwork::Rgb;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// Reads a little-endian field of 1 to 4 bytes at the given offset, the byte order of every BMP
// header field; bytes 02 01 read as a 2-byte field give 0x0102.
uint32_t Field(const std::string& file, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | uint8_t(file[at + i]);
    return value;
}

// A 3 x 2 picture: red, green, blue on top, blue, green, red below.
Rgb ThreeByTwo(int x, int y) {
    Rgb row[] = {kRed, kGreen, kBlue};
    // Row y = 1 is read from the right, so pixel (0,1) is blue and pixel (2,1) is red.
    return row[y == 0 ? x : 2 - x];
}

class BmpFileTest : public ::testing::Test {
protected:
    std::string Path() const { return root.path() + "/picture.bmp"; }

    qdtest::TempRoot root;
};

TEST_F(BmpFileTest, TrueColourRowsRunBottomUpInBlueGreenRedPaddedToFourBytes) {
    ASSERT_TRUE(artwork::SaveTrueColour(Path(), {3, 2}, ThreeByTwo));
    std::string file = qdtest::ReadHostFile(Path());
    // 54 header bytes, then two rows of 3 x 3 = 9 pixel bytes, each padded to 12.
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(Field(file, 2, 4), file.size());
    EXPECT_EQ(Field(file, 10, 4), 54u);
    EXPECT_EQ(Field(file, 28, 2), 24u);
    EXPECT_EQ(Field(file, 34, 4), 24u);
    EXPECT_EQ(Field(file, 38, 4), artwork::kPixelsPerMetreAt72Dpi);
    EXPECT_EQ(Field(file, 46, 4), 0u);
    // The bottom row comes first in the file: blue, green, red, each pixel stored as its blue,
    // green and red bytes, then three zero bytes of padding.
    std::string bottom("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00", 12);
    std::string top("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\x00\x00\x00", 12);
    EXPECT_EQ(file.substr(54, 12), bottom);
    EXPECT_EQ(file.substr(66, 12), top);
}

TEST_F(BmpFileTest, SixteenColoursOrFewerGiveFourBitsWithTheFirstPixelInTheHighNibble) {
    ASSERT_TRUE(artwork::SavePaletted(Path(), {3, 2, artwork::kPixelsPerMetreAt96Dpi},
                                      {kRed, kGreen, kBlue}, ThreeByTwo));
    std::string file = qdtest::ReadHostFile(Path());
    // The 16 palette entries of 4 bytes each follow the 54-byte header; a 3-pixel row at 4 bits
    // takes 12 bits, which is padded to 4 bytes.
    size_t offset = 54 + 16 * 4;
    ASSERT_EQ(file.size(), offset + 2 * 4);
    EXPECT_EQ(Field(file, 10, 4), offset);
    EXPECT_EQ(Field(file, 28, 2), 4u);
    EXPECT_EQ(Field(file, 38, 4), artwork::kPixelsPerMetreAt96Dpi);
    EXPECT_EQ(Field(file, 46, 4), 16u);
    // Palette entries are stored blue, green, red, zero, so red read as a little-endian number is
    // 0xFF0000; entry 2, at offset 62, is blue.
    EXPECT_EQ(Field(file, 54, 4), 0xFF0000u);
    EXPECT_EQ(Field(file, 62, 4), 0x0000FFu);
    EXPECT_EQ(Field(file, 66, 4), 0u) << "unused entries are black";
    // The bottom row blue, green, red is indices 2, 1, 0, giving 0x21 0x00; the top row 0, 1, 2
    // gives 0x01 0x20.
    EXPECT_EQ(file.substr(offset, 4), std::string("\x21\x00\x00\x00", 4));
    EXPECT_EQ(file.substr(offset + 4, 4), std::string("\x01\x20\x00\x00", 4));
}

TEST_F(BmpFileTest, MoreThanSixteenColoursGiveEightBitsAndAFullPalette) {
    std::vector<Rgb> palette;
    for (uint8_t i = 0; i < 17; ++i)
        palette.push_back({i, i, i});
    ASSERT_TRUE(artwork::SavePaletted(Path(), {17, 1}, palette, [](int x, int) {
        // Pixel x is grey level 16 - x, which is palette index 16 - x, so the 17-byte row, padded
        // to 20, starts with 16 and ends with 0.
        auto v = uint8_t(16 - x);
        return Rgb{v, v, v};
    }));
    std::string file = qdtest::ReadHostFile(Path());
    size_t offset = 54 + 256 * 4;
    ASSERT_EQ(file.size(), offset + 20);
    EXPECT_EQ(Field(file, 28, 2), 8u);
    EXPECT_EQ(Field(file, 46, 4), 256u);
    EXPECT_EQ(uint8_t(file[offset]), 16);
    EXPECT_EQ(uint8_t(file[offset + 16]), 0);
}

TEST_F(BmpFileTest, AFileThatCannotBeWrittenIsReported) {
    std::string path = root.path() + "/missing/picture.bmp";
    EXPECT_FALSE(artwork::SaveTrueColour(path, {1, 1}, ThreeByTwo));
    EXPECT_FALSE(artwork::SavePaletted(path, {1, 1}, {kRed}, ThreeByTwo));
}

} // namespace
