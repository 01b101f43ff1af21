/*
 * Drawing targets and readers for the gdi tests: MemoryDc owns a memory DC with a top-down 32-bit
 * DIB section selected, fills it through a solid brush, and on destruction puts the DC's first
 * bitmap back before deleting bitmap and DC. CountPixels and InkBounds scan a rectangle pixel by
 * pixel through qd::PixelAt, and ReadPng loads a PNG file as packed 8-bit RGB that PngImage::At
 * indexes.
 */
#include "gdi_test_support.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace gditest {

MemoryDc::MemoryDc(int width, int height, COLORREF fill) {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, so memory rows follow device rows.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    Fill(fill);
}

MemoryDc::~MemoryDc() {
    // The original bitmap goes back first so bitmap_ is deselected before DeleteObject.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void MemoryDc::Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    BITMAP b{};
    GetObjectW(bitmap_, sizeof b, &b);
    RECT all{0, 0, b.bmWidth, b.bmHeight};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

int CountPixels(HDC dc, const RECT& area, COLORREF color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += qd::PixelAt(dc, x, y) == color;
    return count;
}

RECT InkBounds(HDC dc, const RECT& area, COLORREF background) {
    // The box starts inverted, so the first differing pixel sets all four sides; if none differs
    // it stays so and an empty RECT is returned. Right and bottom are exclusive: one ink pixel at
    // (3, 4) gives {3, 4, 4, 5}.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (qd::PixelAt(dc, x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.left == INT_MAX ? RECT{0, 0, 0, 0} : box;
}

COLORREF PngImage::At(int x, int y) const {
    // Three bytes a pixel with rows packed: (2, 1) in a 4-wide image starts at (1 * 4 + 2) * 3 =
    // 18.
    size_t i = (size_t(y) * width + x) * 3;
    return RGB(rgb[i], rgb[i + 1], rgb[i + 2]);
}

bool ReadPng(const std::string& path, PngImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    // The format is set after the header read so libpng converts the file to RGB, and
    // PNG_IMAGE_SIZE then sizes the buffer for it.
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

} // namespace gditest
