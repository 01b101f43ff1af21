// Device contexts and bitmaps: the memory DC's initial monochrome bitmap, compatible
// bitmaps, DIB sections whose bits are the pixels, selection rules, deletion, SaveDC.
#include "gdi_test_support.h"

#include <qd/gdi_surface.h>
#include <temp_root.h>

#include <gmock/gmock.h>

#include <cstring>

using namespace gditest;

namespace {

class BitmapsTest : public qdtest::RootedTest {};

// Fetches a bitmap's BITMAP description and records a failure, without stopping the test, when
// GetObjectW does not fill the whole struct.
BITMAP Describe(HGDIOBJ bitmap) {
    BITMAP b{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof b, &b), int(sizeof b));
    return b;
}

TEST_F(BitmapsTest, MemoryDcStartsWithOneMonochromePixelAndMakesMonochromeBitmaps) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAP initial = Describe(GetCurrentObject(dc, OBJ_BITMAP));
    EXPECT_EQ(initial.bmWidth, 1);
    EXPECT_EQ(initial.bmHeight, 1);
    EXPECT_EQ(initial.bmBitsPixel, 1);

    HBITMAP compatible = CreateCompatibleBitmap(dc, 10, 4);
    BITMAP mono = Describe(compatible);
    EXPECT_EQ(mono.bmBitsPixel, 1);
    // A 10-pixel row at 1 bit needs 10 bits, rounded up to a whole 16-bit word: 2 bytes.
    EXPECT_EQ(mono.bmWidthBytes, 2);
    // A compatible bitmap reports no reachable bits, unlike the DIB section below.
    EXPECT_EQ(mono.bmBits, nullptr);

    HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 10, 4);
    // Bitmaps compatible with the screen take its 32 bits per pixel; a zero width instead gives a
    // 1 x 1 monochrome bitmap.
    EXPECT_EQ(Describe(colour).bmBitsPixel, 32);
    BITMAP empty = Describe(CreateCompatibleBitmap(screen, 0, 5));
    EXPECT_EQ(empty.bmWidth, 1);
    EXPECT_EQ(empty.bmBitsPixel, 1);

    // On monochrome, colours go to the nearer of black and white.
    SelectObject(dc, compatible);
    // RGB(200, 220, 180) lies nearer white and RGB(90, 20, 60) nearer black.
    SetPixel(dc, 0, 0, RGB(200, 220, 180));
    SetPixel(dc, 1, 0, RGB(90, 20, 60));
    EXPECT_EQ(qd::PixelAt(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(qd::PixelAt(dc, 1, 0), RGB(0, 0, 0));
    DeleteDC(dc);
    DeleteDC(screen);
    DeleteObject(compatible);
    DeleteObject(colour);
}

TEST_F(BitmapsTest, DibSectionBitsAreThePixelsBottomUp) {
    BITMAPINFO info{};
    // 3 x 2 pixels at 24 bits: 9 bytes a row, padded up to a multiple of 4, gives 12; the positive
    // height makes the DIB bottom-up.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* raw = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(raw, nullptr);
    auto* bits = static_cast<BYTE*>(raw);
    HGDIOBJ old = SelectObject(dc, dib);

    // Row 0 in memory is the bottom row; pixels are blue, green, red; rows are 12 bytes.
    bits[0] = 0x11;
    bits[1] = 0x22;
    bits[2] = 0x33;
    // So bytes 0..2 are pixel (0, 1), and pixel (2, 0) of the top row starts at 12 + 2 * 3 = 18
    // with blue there and red at 20.
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x33, 0x22, 0x11));
    SetPixel(dc, 2, 0, RGB(7, 8, 9));
    EXPECT_EQ(bits[12 + 6], 9);
    EXPECT_EQ(bits[12 + 8], 7);

    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(dib, sizeof section, &section), int(sizeof section));
    // The DIBSECTION reports the very pointer CreateDIBSection handed out.
    EXPECT_EQ(section.dsBm.bmBits, raw);
    EXPECT_EQ(section.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(section.dsBmih.biHeight, 2);
    EXPECT_EQ(section.dsBmih.biBitCount, 24);
    EXPECT_EQ(Describe(dib).bmHeight, 2);
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}

TEST_F(BitmapsTest, MalformedDibSectionsAreRefused) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        void (*spoil)(BITMAPINFOHEADER&);
    } cases[] = {
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"7 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
        {"huge", [](BITMAPINFOHEADER& h) { h.biWidth = h.biHeight = 30000; }},
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
    };
    for (auto& c : cases) {
        BITMAPINFO spoilt = info;
        c.spoil(spoilt.bmiHeader);
        // bits starts non-null so the test can see that a refusal writes null back to it.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &spoilt, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr)
            << c.what;
        EXPECT_EQ(bits, nullptr) << c.what;
    }
}

TEST_F(BitmapsTest, ABitmapIsSelectedIntoOneMemoryDcAtATime) {
    HDC first = CreateCompatibleDC(nullptr), second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 4, 4);
    HGDIOBJ initial = SelectObject(first, bitmap);
    ASSERT_NE(initial, nullptr);
    // While first holds the bitmap, selecting it into second gives null; putting first's initial
    // bitmap back lets second take it.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(SelectObject(first, initial), bitmap);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    HDC window = qd::CreateWindowDC(reinterpret_cast<HWND>(0x51), 4, 4);
    // A window DC takes no bitmap.
    EXPECT_EQ(SelectObject(window, bitmap), nullptr);
    DeleteDC(window);
    DeleteDC(first);
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(BitmapsTest, ObjectDeletedWhileSelectedGoesWhenItsDcLetsGo) {
    size_t before = qd::LiveGdiObjects();
    MemoryDc target(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(target.dc(), pen);
    // Deleting a selected pen succeeds and the pen still draws, while GetObjectType already
    // reports it gone; once deselected it is no longer counted among live objects.
    EXPECT_TRUE(DeleteObject(pen));
    MoveToEx(target.dc(), 0, 0, nullptr);
    EXPECT_TRUE(LineTo(target.dc(), 3, 0));
    EXPECT_EQ(target.At(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetObjectType(pen), 0u);
    SelectObject(target.dc(), old);
    EXPECT_EQ(qd::LiveGdiObjects(), before + 2); // the DC and its bitmap

    HGDIOBJ stock = GetStockObject(WHITE_BRUSH);
    // Deleting a stock object reports success but leaves it in place, and DeleteObject refuses a
    // DC handle.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetObjectType(stock), DWORD(OBJ_BRUSH));
    EXPECT_FALSE(DeleteObject(target.dc()));
}

TEST_F(BitmapsTest, StockObjectsDescribeThemselves) {
    LOGFONTW font{};
    ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font), int(sizeof font));
    EXPECT_EQ(std::u16string(font.lfFaceName), u"MS Shell Dlg");
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    LOGBRUSH brush{};
    GetObjectW(GetStockObject(GRAY_BRUSH), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(128, 128, 128));
    LOGPEN pen{};
    GetObjectW(GetStockObject(NULL_PEN), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnStyle, UINT(PS_NULL));
    // GetStockObject(9) gives null here; a null buffer with size 0 asks for the size the object
    // needs.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetObjectW(GetStockObject(BLACK_PEN), 0, nullptr), int(sizeof(LOGPEN)));
}

TEST_F(BitmapsTest, RestoreDcBringsBackObjectsAttributesAndMapping) {
    MemoryDc target(8, 8);
    HDC dc = target.dc();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SetTextColor(dc, RGB(1, 1, 1));
    // SaveDC returns the new depth of the save stack, 1 then 2; RestoreDC(-1) pops the newest,
    // RestoreDC(1) returns to the first, after which no level 1 remains and 0 is refused.
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    HGDIOBJ before = SelectObject(dc, red);
    SetTextColor(dc, RGB(2, 2, 2));
    SetMapMode(dc, MM_TWIPS);
    EXPECT_EQ(SaveDC(dc), 2);
    SetBkMode(dc, TRANSPARENT);

    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // MM_TWIPS was set before the second save, so popping that save keeps it; only the background
    // mode set afterwards is undone.
    EXPECT_EQ(GetMapMode(dc), MM_TWIPS);
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), before);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_FALSE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, 0));
    // The brush left the DC with the restore, so deleting it frees it at once.
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_EQ(GetObjectType(red), 0u);
}

TEST_F(BitmapsTest, DeviceCapsDescribeTheScreen) {
    HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(GetDeviceCaps(info, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(info, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(info, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(info, RASTERCAPS) & RC_PALETTE, 0);
    // Switching the screen to 8 bits turns on palette caps with 256 entries; 16 is refused, and a
    // device other than DISPLAY cannot be created.
    ASSERT_TRUE(qd::SetScreenBitsPerPixel(8));
    EXPECT_EQ(GetDeviceCaps(info, BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(info, SIZEPALETTE), 256);
    EXPECT_NE(GetDeviceCaps(info, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_FALSE(qd::SetScreenBitsPerPixel(16));
    EXPECT_EQ(CreateDCW(u"Some Printer", nullptr, nullptr, nullptr), nullptr);
    DeleteDC(info);
}

TEST_F(BitmapsTest, Gdi32IsThisLibrary) {
    HMODULE gdi = LoadLibraryW(u"GDI32.DLL");
    ASSERT_NE(gdi, nullptr);
    // LoadLibraryW of GDI32.DLL resolves to this library, so GetProcAddress hands back the same
    // function the test links to.
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(gdi, "BitBlt")),
              reinterpret_cast<void*>(&BitBlt));
    EXPECT_NE(GetProcAddress(gdi, "CreateDIBSection"), nullptr);
    FreeLibrary(gdi);
}

TEST_F(BitmapsTest, GetDibitsReadsABitmapAsTopDownRows) {
    HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 2, 2);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    SetPixel(dc, 1, 1, RGB(4, 5, 6));
    SelectObject(dc, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With null bits and zero lines, GetDIBits fills in the header from the bitmap and returns 2;
    // the negative height then asks for top-down rows, so pixels[0] is (0, 0) and pixels[3] is (1,
    // 1), stored as 0x00RRGGBB.
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    info.bmiHeader.biHeight = -2;
    DWORD pixels[4] = {};
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, pixels, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(pixels[0], 0x010203u);
    EXPECT_EQ(pixels[3], 0x040506u);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteDC(screen);
}

} // namespace
