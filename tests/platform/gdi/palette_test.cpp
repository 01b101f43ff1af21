// An 8-bit palette screen: static colours, realising a logical palette, and DIBs drawn
// through it.
#include "gdi_test_support.h"

#include <qd/gdi_surface.h>
#include <temp_root.h>

#include <gmock/gmock.h>

using namespace gditest;

namespace {

class PaletteTest : public qdtest::RootedTest {
protected:
    // Every test starts on an 8-bit screen; TearDown destroys the surface kept for window.
    void SetUp() override { ASSERT_TRUE(qd::SetScreenBitsPerPixel(8)); }
    void TearDown() override { qd::DestroyWindowSurface(window); }

    // A 2 x 2 24-bit DIB of one colour, drawn 1:1 at the origin.
    static void DrawDib(HDC dc, COLORREF color) {
        BITMAPINFO info{};
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        // Rows of 2 pixels at 3 bytes are 6 bytes, padded to 8, so pixel x of row r starts at r *
        // 8 + 3 * x, blue first.
        BYTE bits[16] = {};
        for (int row = 0; row < 2; ++row)
            for (int x = 0; x < 2; ++x) {
                bits[row * 8 + 3 * x] = GetBValue(color);
                bits[row * 8 + 3 * x + 1] = GetGValue(color);
                bits[row * 8 + 3 * x + 2] = GetRValue(color);
            }
        SetStretchBltMode(dc, COLORONCOLOR);
        // StretchDIBits returns the number of scan lines copied, 2 here.
        EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY),
                  2);
    }

    // A handle value only; qd::CreateWindowDC makes a DC of a given size for it.
    HWND window = reinterpret_cast<HWND>(0x2001);
};

TEST_F(PaletteTest, ScreenHasTheStaticColours) {
    HDC dc = qd::CreateWindowDC(window, 4, 4);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 20);
    PALETTEENTRY entries[256];
    // 256 system entries exist though NUMCOLORS counts 20 static colours; the checks sample a few
    // of them.
    ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 256u);
    EXPECT_EQ(entries[0].peRed, 0);
    EXPECT_EQ(entries[7].peRed, 192);
    EXPECT_EQ(entries[249].peRed, 255);
    EXPECT_EQ(entries[249].peGreen, 0);
    EXPECT_EQ(entries[255].peBlue, 255);
    BITMAP b{};
    HBITMAP compatible = CreateCompatibleBitmap(dc, 4, 4);
    GetObjectW(compatible, sizeof b, &b);
    EXPECT_EQ(b.bmBitsPixel, 8);
    DeleteObject(compatible);
    DeleteDC(dc);
}

// Without a palette a colour shows as the nearest static colour; once a palette holding it
// is realised, DIBs show it exactly.
TEST_F(PaletteTest, RealisedPaletteShowsItsColoursExactly) {
    const COLORREF watermark = RGB(250, 60, 60), tint = RGB(250, 155, 155);
    HDC dc = qd::CreateWindowDC(window, 4, 4);
    DrawDib(dc, watermark);
    // RGB(250, 60, 60) without a palette falls to the nearest static colour, pure red.
    EXPECT_EQ(qd::PixelAt(dc, 0, 0), RGB(255, 0, 0));

    PALETTEENTRY system[256];
    GetSystemPaletteEntries(dc, 0, 256, system);
    // LOGPALETTE holds one entry inline, so 255 more are added to its size for 256.
    std::vector<BYTE> raw(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(raw.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    // The first 253 system entries are copied, then white, the watermark and the tint; the first
    // realisation returns 2 and a repeat returns 0.
    for (int i = 0; i < 253; ++i)
        log->palPalEntry[i] = PALETTEENTRY{system[i].peRed, system[i].peGreen, system[i].peBlue, 0};
    log->palPalEntry[253] = PALETTEENTRY{255, 255, 255, 0};
    log->palPalEntry[254] =
        PALETTEENTRY{GetRValue(watermark), GetGValue(watermark), GetBValue(watermark), 0};
    log->palPalEntry[255] = PALETTEENTRY{GetRValue(tint), GetGValue(tint), GetBValue(tint), 0};
    HPALETTE palette = CreatePalette(log);
    ASSERT_NE(palette, nullptr);
    // TRUE selects the palette as a background palette; the previous one is kept to restore before
    // deletion.
    HPALETTE old = SelectPalette(dc, palette, TRUE);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(RealizePalette(dc), 2u);
    DrawDib(dc, watermark);
    EXPECT_EQ(qd::PixelAt(dc, 1, 1), watermark);
    DrawDib(dc, tint);
    EXPECT_EQ(qd::PixelAt(dc, 0, 0), tint);
    EXPECT_EQ(RealizePalette(dc), 0u);
    // RGB(251, 61, 61) is nearest entry 254, the watermark; a null buffer asks for the entry
    // count.
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(251, 61, 61)), 254u);
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);

    SelectPalette(dc, old, TRUE);
    EXPECT_TRUE(DeleteObject(palette));
    // Deleting the palette leaves pixels already drawn unchanged.
    EXPECT_EQ(qd::PixelAt(dc, 0, 0), tint);
    DeleteDC(dc);
}

TEST_F(PaletteTest, TrueColourScreenHasNoSystemPalette) {
    qd::SetScreenBitsPerPixel(32);
    HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    PALETTEENTRY entry;
    // At 32 bits there is no system palette: no entries, NUMCOLORS is -1, and realising maps
    // nothing.
    EXPECT_EQ(GetSystemPaletteEntries(info, 0, 1, &entry), 0u);
    EXPECT_EQ(GetDeviceCaps(info, NUMCOLORS), -1);
    EXPECT_EQ(RealizePalette(info), 0u);
    DeleteDC(info);
}

} // namespace
