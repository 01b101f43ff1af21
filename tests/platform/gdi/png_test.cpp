// PNG output of DCs and bitmaps, read back with libpng.
#include "gdi_test_support.h"

#include <qd/gdi_surface.h>
#include <temp_root.h>

#include <gmock/gmock.h>

using namespace gditest;

namespace {

class PngTest : public qdtest::RootedTest {};

TEST_F(PngTest, SavedPixelsReadBackUnchanged) {
    // A 7 x 5 surface with opposite corners set, (0,0) red and (6,4) blue. A PNG written with rows
    // or axes flipped would fail on these two pixels.
    MemoryDc target(7, 5, RGB(9, 99, 199));
    SetPixel(target.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(target.dc(), 6, 4, RGB(0, 0, 255));
    std::string path = root.path() + "/picture.png";
    // This test saves from a DC; the next one saves a bitmap by handle and a window surface.
    ASSERT_TRUE(qd::SavePng(target.dc(), path));
    PngImage image;
    ASSERT_TRUE(ReadPng(path, image));
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(image.At(x, y), target.At(x, y)) << x << "," << y;
}

TEST_F(PngTest, MonochromeAndPaletteSurfacesSaveTheirColours) {
    // A 1-bit 3 x 1 bitmap. The test expects it to start black, and PatBlt whitens only pixel 1,
    // so the PNG must map both monochrome values to colours.
    HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mono);
    PatBlt(dc, 1, 0, 1, 1, WHITENESS);
    // The bitmap is deselected before it is saved by its handle.
    SelectObject(dc, old);
    std::string path = root.path() + "/mono.png";
    ASSERT_TRUE(qd::SavePng(mono, path));
    PngImage image;
    ASSERT_TRUE(ReadPng(path, image));
    EXPECT_EQ(image.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(image.At(1, 0), RGB(255, 255, 255));
    DeleteObject(mono);
    DeleteDC(dc);

    // At 8 bits per pixel the window surface is a palette surface. Pixel (1,1) is never drawn, so
    // it shows the surface's initial white.
    qd::SetScreenBitsPerPixel(8);
    HWND window = reinterpret_cast<HWND>(0x3001);
    HDC screen = qd::CreateWindowDC(window, 2, 2);
    SetPixel(screen, 0, 0, RGB(0, 128, 128));
    ASSERT_TRUE(qd::SavePng(qd::WindowSurface(window), path));
    ASSERT_TRUE(ReadPng(path, image));
    EXPECT_EQ(image.At(0, 0), RGB(0, 128, 128));
    EXPECT_EQ(image.At(1, 1), RGB(255, 255, 255));
    DeleteDC(screen);
    qd::DestroyWindowSurface(window);
}

// Three ways to fail: a folder that does not exist, an information context that has no pixels, and
// a null bitmap. Each must return false.
TEST_F(PngTest, NothingToSaveOrNowhereToWriteFails) {
    MemoryDc target(2, 2);
    EXPECT_FALSE(qd::SavePng(target.dc(), root.path() + "/missing/folder/x.png"));
    HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_FALSE(qd::SavePng(info, root.path() + "/info.png"));
    DeleteDC(info);
    EXPECT_FALSE(qd::SavePng(static_cast<HBITMAP>(nullptr), root.path() + "/none.png"));
}

} // namespace
