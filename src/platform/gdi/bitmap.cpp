// Bitmap pixels and formats.
#include "bitmap.h"

#include "palette.h"
#include "screen.h"

#include <algorithm>
#include <cstring>

namespace qd::gdi {

uint32_t Bitmap::Get(int x, int y) const {
    const BYTE* row = Row(y);
    switch (bpp) {
    case 1:
        // Bit 7 of each byte is the leftmost pixel, so x = 10 reads byte 1, bit 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        // The high nibble holds the even pixel, so x = 3 reads the low nibble of byte 1.
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case 8:
        return row[x];
    case 16:
        return row[2 * x] | (row[2 * x + 1] << 8);
    case 24:
        return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    default:
        // A 32-bit pixel's fourth byte is ignored.
        return (row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16)) & 0xFFFFFF;
    }
}

void Bitmap::Put(int x, int y, uint32_t value) {
    BYTE* row = Row(y);
    switch (bpp) {
    case 1: {
        BYTE bit = BYTE(0x80 >> (x & 7));
        row[x >> 3] = BYTE((value & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4: {
        int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = BYTE((row[x >> 1] & ~(15 << shift)) | ((value & 15) << shift));
        break;
    }
    case 8:
        row[x] = BYTE(value);
        break;
    case 16:
        row[2 * x] = BYTE(value);
        // Bit 15 is cleared because 5-5-5 values use only the low 15 bits.
        row[2 * x + 1] = BYTE((value >> 8) & 0x7F);
        break;
    case 24:
        row[3 * x] = BYTE(value);
        row[3 * x + 1] = BYTE(value >> 8);
        row[3 * x + 2] = BYTE(value >> 16);
        break;
    default:
        row[4 * x] = BYTE(value);
        row[4 * x + 1] = BYTE(value >> 8);
        row[4 * x + 2] = BYTE(value >> 16);
        // The fourth byte is written as zero, so the value reads back the same through Get.
        row[4 * x + 3] = 0;
        break;
    }
}

COLORREF Bitmap::ColorOf(uint32_t value) const {
    if (systemPalette) {
        const PALETTEENTRY& e = SystemPalette()[value & 0xFF];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    if (Indexed()) {
        // Values past the colour table show as black.
        if (value >= colors.size())
            return RGB(0, 0, 0);
        const RGBQUAD& q = colors[value];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    if (bpp == 16) {
        // Each 5-bit channel is widened to 8 bits by repeating its top bits, so 31 gives 255 and
        // 16 gives 132.
        auto widen = [](uint32_t v) { return BYTE((v << 3) | (v >> 2)); };
        return RGB(widen((value >> 10) & 31), widen((value >> 5) & 31), widen(value & 31));
    }
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

size_t DibStride(int width, int bpp) {
    // Bits per row are rounded up to a multiple of 32: width 10 at 24 bits is 240 bits, which is 8
    // DWORDs or 32 bytes, and width 1 at 1 bit still takes 4 bytes.
    return ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
}

std::shared_ptr<Bitmap> NewBitmap(int width, int height, int bpp, bool topDown) {
    static constexpr int kFormats[] = {1, 4, 8, 16, 24, 32};
    if (width < 0 || height < 0 ||
        std::find(std::begin(kFormats), std::end(kFormats), bpp) == std::end(kFormats)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    size_t stride = DibStride(width, bpp);
    // A side past kMaxBitmapSide, or pixels past kMaxBitmapBytes, fails as a lack of memory before
    // anything is allocated.
    if (width > kMaxBitmapSide || height > kMaxBitmapSide ||
        stride * static_cast<size_t>(height) > kMaxBitmapBytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bpp = bpp;
    bitmap->stride = stride;
    bitmap->topDown = topDown;
    bitmap->storage.assign(stride * height, 0);
    // Any change of storage needs bits set again, as ResizeBitmap does.
    bitmap->bits = bitmap->storage.data();
    if (bpp <= 8)
        bitmap->colors.assign(size_t(1) << bpp, RGBQUAD{0, 0, 0, 0});
    if (bpp == 1)
        bitmap->colors[1] = RGBQUAD{255, 255, 255, 0};
    return bitmap;
}

std::shared_ptr<Bitmap> NewScreenBitmap(int width, int height) {
    bool palette = ScreenBits() == 8;
    auto bitmap = NewBitmap(width, height, palette ? 8 : 32);
    if (bitmap && palette) {
        // Values then index the system palette, so the bitmap's own table is dropped.
        bitmap->systemPalette = true;
        bitmap->colors.clear();
    }
    return bitmap;
}

std::shared_ptr<Bitmap> NewBitmapLike(const Bitmap& model, int width, int height) {
    auto bitmap = NewBitmap(width, height, model.bpp);
    if (bitmap) {
        bitmap->systemPalette = model.systemPalette;
        bitmap->colors = model.colors;
    }
    return bitmap;
}

std::shared_ptr<Bitmap> CopyBitmap(const Bitmap& from) {
    auto bitmap = NewBitmapLike(from, from.width, from.height);
    if (!bitmap)
        return nullptr;
    bitmap->topDown = from.topDown;
    bitmap->dibSection = from.dibSection;
    bitmap->dib = from.dib;
    bitmap->resourceId = from.resourceId;
    // Both bitmaps have the same width and format, so their strides match and each row is copied
    // whole.
    size_t rowBytes = std::min(from.stride, bitmap->stride);
    for (int y = 0; y < from.height; ++y)
        std::memcpy(bitmap->Row(y), from.Row(y), rowBytes);
    return bitmap;
}

bool ResizeBitmap(Bitmap& bitmap, int width, int height, uint32_t fill) {
    auto resized = NewBitmapLike(bitmap, width, height);
    if (!resized)
        return false;
    FillBitmap(*resized, fill);
    // Pixels are copied one by one through Get and Put, so the old row order is read correctly
    // whichever way it runs.
    for (int y = 0; y < std::min(height, bitmap.height); ++y)
        for (int x = 0; x < std::min(width, bitmap.width); ++x)
            resized->Put(x, y, bitmap.Get(x, y));
    bitmap.width = width;
    bitmap.height = height;
    bitmap.stride = resized->stride;
    // The new storage came from NewBitmapLike, which lays rows top-down.
    bitmap.topDown = true;
    bitmap.storage = std::move(resized->storage);
    // bits now points at the bitmap's own storage, even if it pointed at a caller's DIB bits
    // before.
    bitmap.bits = bitmap.storage.data();
    return true;
}

void FillBitmap(Bitmap& bitmap, uint32_t value) {
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.Put(x, y, value);
}

std::shared_ptr<Bitmap> DefaultBitmap() {
    // The bitmap is made once, on the first call, and every caller shares the same stock bitmap.
    static std::shared_ptr<Bitmap> bitmap = [] {
        auto b = NewBitmap(1, 1, 1);
        b->stock = true;
        Register(b);
        return b;
    }();
    return bitmap;
}

} // namespace qd::gdi
