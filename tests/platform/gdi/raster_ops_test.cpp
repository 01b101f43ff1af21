// The ternary raster-operation evaluator seen through BitBlt, StretchBlt and PatBlt: truth
// tables, colour bits, monochrome conversions, stretch modes and mirroring, pen ROP2s.
#include "gdi_test_support.h"

#include <temp_root.h>

#include <gmock/gmock.h>

#include <algorithm>

using namespace gditest;

namespace {

// An 8 x 1 bitmap whose pixel i is white when bit b of i is set.
HBITMAP BitRow(HDC dc, int bit) {
    // Compatible with the given DC, so every row has the screen's format and they combine with the
    // destination in one format.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 1);
    HDC paint = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(paint, bitmap);
    for (int i = 0; i < 8; ++i)
        SetPixel(paint, i, 0, (i >> bit) & 1 ? kWhite : kBlack);
    SelectObject(paint, old);
    DeleteDC(paint);
    return bitmap;
}

// One named ternary code; the name becomes the test name, and PrintTo prints it in failure
// messages.
struct RopCase {
    const char* name;
    DWORD rop;
};

void PrintTo(const RopCase& c, std::ostream* os) {
    *os << c.name;
}

class TruthTable : public qdtest::RootedTest, public ::testing::WithParamInterface<RopCase> {};

// Pixel i holds D = bit 0 of i, the source S = bit 1 and the pattern P = bit 2, so the
// result row spells out the operation's index bit by bit.
TEST_P(TruthTable, ResultOfEveryInputCombinationIsTheIndexBit) {
    HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    MemoryDc dest(8, 1);
    // The rows for D, S and P take bits 0, 1 and 2 of the pixel index, so pixels 0 to 7 cover
    // every input combination once.
    HBITMAP d = BitRow(screen, 0), s = BitRow(screen, 1), p = BitRow(screen, 2);
    HDC source = CreateCompatibleDC(screen);
    HGDIOBJ oldSource = SelectObject(source, s);
    HDC init = CreateCompatibleDC(screen);
    HGDIOBJ oldInit = SelectObject(init, d);
    // Copies the D row into the destination before the operation reads it back as D.
    BitBlt(dest.dc(), 0, 0, 8, 1, init, 0, 0, SRCCOPY);
    // Pattern brush made from the P row; it is 8 pixels wide and drawn at the origin, so its pixel
    // i lines up with destination pixel i.
    HBRUSH pattern = CreatePatternBrush(p);
    HGDIOBJ oldBrush = SelectObject(dest.dc(), pattern);

    ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 8, 1, source, 0, 0, GetParam().rop));
    // Bits 16 to 23 of a ternary code hold its 8-entry truth table. For example, SRCCOPY is
    // 0x00CC0020, giving index 0xCC = 11001100b, so pixels 2, 3, 6 and 7, where S is set, must be
    // white.
    BYTE index = BYTE(GetParam().rop >> 16);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dest.At(i, 0), (index >> i) & 1 ? kWhite : kBlack) << "P S D = " << i;

    SelectObject(dest.dc(), oldBrush);
    DeleteObject(pattern);
    SelectObject(source, oldSource);
    SelectObject(init, oldInit);
    DeleteDC(source);
    DeleteDC(init);
    DeleteDC(screen);
    // Each row bitmap is deselected before it is deleted: d from init, s from source, and p was
    // never selected.
    for (HBITMAP b : {d, s, p})
        DeleteObject(b);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TruthTable,
    ::testing::Values(RopCase{"SRCCOPY", SRCCOPY}, RopCase{"SRCAND", SRCAND},
                      RopCase{"SRCINVERT", SRCINVERT}, RopCase{"SRCPAINT", SRCPAINT},
                      RopCase{"PATCOPY", PATCOPY}, RopCase{"PATINVERT", PATINVERT},
                      RopCase{"MERGECOPY", MERGECOPY}, RopCase{"DSTINVERT", DSTINVERT},
                      RopCase{"WHITENESS", WHITENESS}, RopCase{"BLACKNESS", BLACKNESS},
                      RopCase{"NOTSRCCOPY", NOTSRCCOPY}),
    [](const auto& info) { return std::string(info.param.name); });

class RasterOpsTest : public qdtest::RootedTest {};

TEST_F(RasterOpsTest, OperationsWorkOnEveryBitOfTheColour) {
    // Values with mixed bits in every channel, so an operation done per channel or only on some
    // bits would fail.
    MemoryDc dest(1, 1, RGB(0xC8, 0x64, 0x32));
    MemoryDc source(1, 1, RGB(0x64, 0xC8, 0x33));
    BitBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, SRCAND);
    // Red 0xC8 & 0x64 = 0x40, green 0x64 & 0xC8 = 0x40, blue 0x32 & 0x33 = 0x32.
    EXPECT_EQ(dest.At(0, 0), RGB(0xC8 & 0x64, 0x64 & 0xC8, 0x32 & 0x33));
    BitBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, SRCINVERT);
    // The XOR works on the AND result: red 0x40 ^ 0x64 = 0x24, green 0x40 ^ 0xC8 = 0x88, blue 0x32
    // ^ 0x33 = 0x01.
    EXPECT_EQ(dest.At(0, 0), RGB((0xC8 & 0x64) ^ 0x64, (0x64 & 0xC8) ^ 0xC8, (0x32 & 0x33) ^ 0x33));
}

// A monochrome mask ANDed in, then an image (black where the mask is white) XORed over it:
// the image shows where the mask is black, the background everywhere else.
TEST_F(RasterOpsTest, MaskThenImageDrawsTheImageTransparently) {
    const COLORREF background = RGB(0, 128, 255), image = RGB(200, 30, 40);
    MemoryDc dest(6, 1, background);
    HDC work = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(6, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(work, mask);
    // Mask is white at 0, 1, 4 and 5 (transparent) and black at 2 and 3 (opaque).
    PatBlt(work, 0, 0, 6, 1, WHITENESS);
    PatBlt(work, 2, 0, 2, 1, BLACKNESS);
    // After the AND, pixels 0, 1, 4 and 5 still hold the background, and pixels 2 and 3 are black.
    BitBlt(dest.dc(), 0, 0, 6, 1, work, 0, 0, SRCAND);
    SelectObject(work, old);
    MemoryDc picture(6, 1, kBlack);
    HBRUSH brush = CreateSolidBrush(image);
    RECT opaque{2, 0, 4, 1};
    FillRect(picture.dc(), &opaque, brush);
    // The picture is black outside 2..3, and XOR with black keeps the background there; at 2..3,
    // black XOR image gives the image.
    BitBlt(dest.dc(), 0, 0, 6, 1, picture.dc(), 0, 0, SRCINVERT);

    const COLORREF expected[6] = {background, background, image, image, background, background};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(dest.At(x, 0), expected[x]) << x;
    DeleteObject(brush);
    DeleteObject(mask);
    DeleteDC(work);
}

TEST_F(RasterOpsTest, MonochromeSourceTakesTheTargetsTextAndBackgroundColours) {
    HDC work = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(work, mono);
    // Only pixel 1 is made white; pixel 0 is expected to stay black, which maps to the text
    // colour.
    SetPixel(work, 1, 0, kWhite);
    MemoryDc dest(2, 1);
    SetTextColor(dest.dc(), RGB(1, 2, 3));
    SetBkColor(dest.dc(), RGB(4, 5, 6));
    // A monochrome source turns into the target DC's colours: black bits take the text colour
    // (1,2,3) and white bits the background colour (4,5,6).
    BitBlt(dest.dc(), 0, 0, 2, 1, work, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(dest.At(1, 0), RGB(4, 5, 6));
    SelectObject(work, old);
    DeleteObject(mono);
    DeleteDC(work);
}

TEST_F(RasterOpsTest, ColourSourceTurnsWhiteOnMonochromeWhereItHasTheSourcesBackground) {
    MemoryDc source(3, 1, RGB(10, 20, 30));
    SetPixel(source.dc(), 1, 0, RGB(90, 90, 90));
    // The source's background colour equals the colour filling pixels 0 and 2, so those become
    // white on the monochrome target and the grey pixel 1 becomes black.
    SetBkColor(source.dc(), RGB(10, 20, 30));
    HDC work = CreateCompatibleDC(nullptr);
    // A DC made with a null DC starts with a monochrome bitmap, so a bitmap compatible with it is
    // 1 bit per pixel; that makes this blit a colour-to-monochrome conversion.
    HBITMAP mono = CreateCompatibleBitmap(work, 3, 1);
    HGDIOBJ old = SelectObject(work, mono);
    BitBlt(work, 0, 0, 3, 1, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(qd::PixelAt(work, 0, 0), kWhite);
    EXPECT_EQ(qd::PixelAt(work, 1, 0), kBlack);
    EXPECT_EQ(qd::PixelAt(work, 2, 0), kWhite);
    SelectObject(work, old);
    DeleteObject(mono);
    DeleteDC(work);
}

struct StretchCase {
    const char* name;
    int mode;
    COLORREF shrunk; // four pixels black, white, white, white made one
};

void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}

class StretchModes : public qdtest::RootedTest,
                     public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchModes, ShrinkingCombinesPixelsByTheMode) {
    // Source pixels are black, white, white, white, all squeezed into one destination pixel.
    MemoryDc source(4, 1, kWhite);
    SetPixel(source.dc(), 0, 0, kBlack);
    // The destination starts at (1,1,1), a value that none of the cases expects, so an untouched
    // pixel fails.
    MemoryDc dest(1, 1, RGB(1, 1, 1));
    SetStretchBltMode(dest.dc(), GetParam().mode);
    ASSERT_TRUE(StretchBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(dest.At(0, 0), GetParam().shrunk);
}

// BLACKONWHITE keeps black and WHITEONBLACK keeps white. COLORONCOLOR keeps one source pixel, here
// the black first one. HALFTONE averages the four: (0 + 3 × 255) / 4 = 191.25, giving 191.
INSTANTIATE_TEST_SUITE_P(Modes, StretchModes,
                         ::testing::Values(StretchCase{"BlackOnWhite", BLACKONWHITE, kBlack},
                                           StretchCase{"WhiteOnBlack", WHITEONBLACK, kWhite},
                                           StretchCase{"ColorOnColor", COLORONCOLOR, kBlack},
                                           StretchCase{"Halftone", HALFTONE, RGB(191, 191, 191)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterOpsTest, StretchBltEnlargesAndMirrorsWhenTheSignsDiffer) {
    MemoryDc source(2, 1);
    SetPixel(source.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(source.dc(), 1, 0, RGB(0, 0, 255));
    MemoryDc dest(4, 1);
    // Two pixels stretched to four, so each source pixel covers two: 0 and 1 red, 2 and 3 blue.
    StretchBlt(dest.dc(), 0, 0, 4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.At(2, 0), RGB(0, 0, 255));
    // Origin x = 4 with width -4 covers the same four pixels mirrored, so blue now comes first and
    // red last.
    StretchBlt(dest.dc(), 4, 0, -4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.At(3, 0), RGB(255, 0, 0));
}

// Copies whose source and target have the same size, mirrored or not, partly outside the
// source or the target: each target pixel takes the one source pixel at its offset (counted
// from the far end on a mirrored axis), and pixels without a source pixel keep their colour.
struct CopyCase {
    const char* name;
    int x, y, width, height;                         // target, as StretchBlt takes it
    int sourceX, sourceY, sourceWidth, sourceHeight; // source, the same size up to the signs
    POINT (*sourceOf)(int x, int y);                 // the source pixel of a target pixel
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

// Size of the source in both copy tests; InCopySource decides from it which mapped points have a
// source pixel.
constexpr int kCopyWidth = 4, kCopyHeight = 3;

bool InCopySource(POINT p) {
    return p.x >= 0 && p.y >= 0 && p.x < kCopyWidth && p.y < kCopyHeight;
}

// Each lambda maps a target pixel back to its source pixel. In MirroredByTheTarget, the target
// spans x 1..4, and x = 1 maps to 4 - 1 = 3, the source's last column. In TargetPartlyOutside, the
// target starts at (4,3) on a 6 x 5 destination, so only source pixels 0..1 by 0..1 land.
const CopyCase kCopyCases[] = {
    {"Plain", 1, 1, 4, 3, 0, 0, 4, 3,
     [](int x, int y) {
         return POINT{x - 1, y - 1};
     }},
    {"MirroredByTheTarget", 5, 1, -4, 3, 0, 0, 4, 3,
     [](int x, int y) {
         return POINT{4 - x, y - 1};
     }},
    {"MirroredByTheSource", 1, 1, 4, 3, 4, 3, -4, -3,
     [](int x, int y) {
         return POINT{4 - x, 3 - y};
     }},
    {"SourcePartlyOutside", 0, 0, 4, 3, -1, 1, 4, 3,
     [](int x, int y) {
         // Source x starts at -1, so target x = 0 maps to source x = -1, outside the source; that
         // column must keep the background.
         return POINT{x - 1, y + 1};
     }},
    {"TargetPartlyOutside", 4, 3, 4, 3, 0, 0, 4, 3,
     [](int x, int y) {
         return POINT{x - 4, y - 3};
     }},
};

class UnstretchedCopies : public qdtest::RootedTest,
                          public ::testing::WithParamInterface<CopyCase> {
protected:
    static constexpr COLORREF kBackground = RGB(7, 7, 7);
    // A distinct colour for each source pixel; for example, (1,2) gives RGB(50,140,200). A pixel
    // taken from the wrong place then shows up.
    static COLORREF Colour(POINT p) { return RGB(10 + 40 * p.x, 20 + 60 * p.y, 200); }
    // Checkerboard for the monochrome source: lit where x + y is odd.
    static bool Lit(POINT p) { return (p.x + p.y) % 2 == 1; }

    // Copies the source in the DC by the case onto a 6 x 5 target, and checks every pixel
    // against the colour the source pixel shows there.
    void ExpectCopy(HDC source, COLORREF (*shown)(POINT)) {
        const CopyCase& c = GetParam();
        MemoryDc dest(6, 5, kBackground);
        ASSERT_TRUE(StretchBlt(dest.dc(), c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY,
                               c.sourceWidth, c.sourceHeight, SRCCOPY));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                // Sorts the signed target corners into a rectangle; a pixel outside it must keep
                // the background.
                RECT target = Normalized(c);
                bool inTarget =
                    x >= target.left && x < target.right && y >= target.top && y < target.bottom;
                POINT from = c.sourceOf(x, y);
                // A pixel gets the source colour only if it lies in the target and maps into the
                // source; otherwise it keeps kBackground.
                COLORREF expected = inTarget && InCopySource(from) ? shown(from) : kBackground;
                ASSERT_EQ(dest.At(x, y), expected) << x << "," << y;
            }
    }

    // For example, x = 5 with width -4 gives left 1 and right 5, the same as x = 1 with width 4.
    static RECT Normalized(const CopyCase& c) {
        return RECT{std::min(c.x, c.x + c.width), std::min(c.y, c.y + c.height),
                    std::max(c.x, c.x + c.width), std::max(c.y, c.y + c.height)};
    }
};

TEST_P(UnstretchedCopies, ColourSourceGivesEachPixelFromItsPlace) {
    MemoryDc source(kCopyWidth, kCopyHeight);
    for (int y = 0; y < kCopyHeight; ++y)
        for (int x = 0; x < kCopyWidth; ++x)
            SetPixel(source.dc(), x, y, Colour(POINT{x, y}));
    ExpectCopy(source.dc(), Colour);
}

TEST_P(UnstretchedCopies, MonochromeSourceGivesEachPixelFromItsPlace) {
    HDC work = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(kCopyWidth, kCopyHeight, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(work, mono);
    for (int y = 0; y < kCopyHeight; ++y)
        for (int x = 0; x < kCopyWidth; ++x)
            SetPixel(work, x, y, Lit(POINT{x, y}) ? kWhite : kBlack);
    // The expected colour must follow the same checkerboard used to fill the monochrome source.
    ExpectCopy(work, [](POINT p) { return Lit(p) ? kWhite : kBlack; });
    SelectObject(work, old);
    DeleteObject(mono);
    DeleteDC(work);
}

INSTANTIATE_TEST_SUITE_P(Placements, UnstretchedCopies, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterOpsTest, PatBltPaintsTheSelectedBrushAndRefusesSourceOperations) {
    MemoryDc dest(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
    HGDIOBJ old = SelectObject(dest.dc(), brush);
    // From (3,3) with extents -2, -2, PatBlt covers x and y 1..2, four pixels in all, which
    // includes (1,1).
    EXPECT_TRUE(PatBlt(dest.dc(), 3, 3, -2, -2, PATCOPY));
    EXPECT_EQ(CountPixels(dest.dc(), RECT{0, 0, 4, 4}, RGB(9, 8, 7)), 4);
    EXPECT_EQ(dest.At(1, 1), RGB(9, 8, 7));
    // SRCCOPY needs a source, which PatBlt cannot take, so the call fails with
    // ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(PatBlt(dest.dc(), 0, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SelectObject(dest.dc(), old);
    DeleteObject(brush);
}

TEST_F(RasterOpsTest, XorPenDrawnTwiceLeavesThePixelsAsTheyWere) {
    MemoryDc dest(10, 3, RGB(30, 60, 90));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 255));
    HGDIOBJ old = SelectObject(dest.dc(), pen);
    // The DC starts in R2_COPYPEN, which SetROP2 returns as the previous mode.
    EXPECT_EQ(SetROP2(dest.dc(), R2_XORPEN), R2_COPYPEN);
    MoveToEx(dest.dc(), 0, 1, nullptr);
    LineTo(dest.dc(), 10, 1);
    // XOR with magenta flips red and blue: 30 ^ 255 and 90 ^ 255. Green XOR 0 stays 60.
    EXPECT_EQ(dest.At(5, 1), RGB(30 ^ 255, 60, 90 ^ 255));
    MoveToEx(dest.dc(), 0, 1, nullptr);
    LineTo(dest.dc(), 10, 1);
    // The second XOR pass undoes the first, so all 10 × 3 = 30 pixels are back to the starting
    // colour.
    EXPECT_EQ(CountPixels(dest.dc(), RECT{0, 0, 10, 3}, RGB(30, 60, 90)), 30);
    SelectObject(dest.dc(), old);
    DeleteObject(pen);
}

TEST_F(RasterOpsTest, BlitsWithAMissingSourceOrDcFail) {
    MemoryDc dest(2, 2);
    // SRCCOPY reads the source, so a null source DC fails with ERROR_INVALID_HANDLE. WHITENESS
    // reads no source, so the same null succeeds.
    EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 2, 2, nullptr, 0, 0, WHITENESS));
    // A handle value that is not a DC must make the blit fail.
    EXPECT_FALSE(BitBlt(reinterpret_cast<HDC>(0x1234), 0, 0, 2, 2, dest.dc(), 0, 0, SRCCOPY));
    HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    // An information context has no pixels, so even an operation without a source fails.
    EXPECT_FALSE(PatBlt(info, 0, 0, 1, 1, WHITENESS));
    DeleteDC(info);
}

} // namespace
