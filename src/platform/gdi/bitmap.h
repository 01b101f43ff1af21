// Bitmaps: pixels in the layout Windows gives them (rows of 1, 4, 8, 16, 24 or 32 bits per
// pixel, DWORD-aligned, top-down or bottom-up), so that a DIB section's bits are the pixels
// themselves. A pixel value is what the row holds: an index into the colour table (up to 8
// bits), 5-5-5 RGB (16 bits) or 0x00RRGGBB (24 and 32 bits).
#pragma once

#include "objects.h"

#include <vector>

namespace qd::gdi {

struct DeviceContext;

struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}

    int width = 0;
    int height = 0;
    int bpp = 1;
    size_t stride = 0;
    bool topDown = true;
    bool dibSection = false;
    bool dib = false;            // a DIB (section or view): its colour table gives its colours
    bool systemPalette = false;  // 8-bit screen format: values index the system palette
    std::vector<RGBQUAD> colors; // colour table of formats up to 8 bits (not systemPalette)
    BYTE* bits = nullptr;        // the pixels: storage's, or a caller's DIB bits
    std::vector<BYTE> storage;
    WORD resourceId = 0;                 // the id it was loaded under, for the journal
    DeviceContext* selectedIn = nullptr; // the memory DC that holds it

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    BYTE* Row(int y) const { return bits + stride * (topDown ? y : height - 1 - y); }
    uint32_t Get(int x, int y) const;
    void Put(int x, int y, uint32_t value);
    uint32_t ValueMask() const { return bpp >= 32 ? 0xFFFFFFFFu : (1u << bpp) - 1; }
    bool Indexed() const { return bpp <= 8; }
    // The RGB colour a pixel value shows.
    COLORREF ColorOf(uint32_t value) const;
};

// Largest side and pixel memory a bitmap may have.
constexpr int kMaxBitmapSide = 32767;
constexpr size_t kMaxBitmapBytes = size_t(512) << 20;

// DWORD-aligned row length.
size_t DibStride(int width, int bpp);
// A new bitmap with zeroed pixels, or null (ERROR_NOT_ENOUGH_MEMORY or
// ERROR_INVALID_PARAMETER) when the size or format is out of range. Monochrome gets black
// and white as colour table, the other indexed formats a black table for the caller to fill.
std::shared_ptr<Bitmap> NewBitmap(int width, int height, int bpp, bool topDown = true);
// A bitmap in the screen's current format (32 bits, or 8 bits on the system palette).
std::shared_ptr<Bitmap> NewScreenBitmap(int width, int height);
// A bitmap in the same format as another (colour table included).
std::shared_ptr<Bitmap> NewBitmapLike(const Bitmap& model, int width, int height);
// A bitmap of its own with the format and pixels of another, selected nowhere and without a
// handle.
std::shared_ptr<Bitmap> CopyBitmap(const Bitmap& from);
// Changes the size keeping the pixels that still fit; new pixels get the value fill.
bool ResizeBitmap(Bitmap& bitmap, int width, int height, uint32_t fill);
void FillBitmap(Bitmap& bitmap, uint32_t value);

// The 1x1 monochrome bitmap that memory DCs start with.
std::shared_ptr<Bitmap> DefaultBitmap();

} // namespace qd::gdi
