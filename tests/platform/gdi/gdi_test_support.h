// Helpers of the gdi tests: a memory DC on a 32-bit bitmap, pixel queries, PNG reading.
#pragma once

#include <qd/gdi_control.h>
#include <windows.h>

#include <string>
#include <vector>

namespace gditest {

inline constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

// A memory DC with a width x height 32-bit bitmap selected, filled with a colour.
class MemoryDc {
public:
    MemoryDc(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~MemoryDc();
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    COLORREF At(int x, int y) const { return qd::PixelAt(dc_, x, y); }
    void Fill(COLORREF color);

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// The pixels of a rectangle (device coordinates) that have the colour / differ from it.
int CountPixels(HDC dc, const RECT& area, COLORREF color);
// The smallest rectangle holding every pixel of area that differs from background (empty
// when none does).
RECT InkBounds(HDC dc, const RECT& area, COLORREF background);

// A PNG file read back with libpng as 8-bit RGB.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    COLORREF At(int x, int y) const;
};
bool ReadPng(const std::string& path, PngImage& image);

} // namespace gditest
