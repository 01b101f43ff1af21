// CreateBitmap and CreateCompatibleBitmap.
#include "device_context.h"
#include "screen.h"

#include <cstring>

namespace qd::gdi {

std::shared_ptr<Bitmap> CompatibleBitmap(const DeviceContext* dc, int width, int height) {
    // A zero side gives a 1x1 monochrome bitmap, whatever the DC's format.
    if (width == 0 || height == 0)
        return NewBitmap(1, 1, 1);
    const Bitmap* selected = dc ? dc->state.bitmap.get() : nullptr;
    // A memory DC passes on the format and colour table of the bitmap selected in it; other DCs
    // get the screen format.
    if (dc && dc->type == DeviceContext::Type::Memory && selected)
        return NewBitmapLike(*selected, width, height);
    return NewScreenBitmap(width, height);
}

} // namespace qd::gdi

using namespace qd::gdi;

extern "C" {

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                            const VOID* bits) {
    auto guard = Lock();
    // Four bits per pixel is refused here.
    bool supported = bitsPerPixel == 1 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
                     bitsPerPixel == 24 || bitsPerPixel == 32;
    if (planes != 1 || !supported || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A zero side becomes a 1x1 monochrome bitmap, as in CompatibleBitmap.
    if (width == 0 || height == 0) {
        width = height = 1;
        bitsPerPixel = 1;
    }
    auto bitmap = NewBitmap(width, height, int(bitsPerPixel));
    if (!bitmap)
        return nullptr;
    if (bitsPerPixel == 8) {
        // 8-bit device bitmaps index the system palette instead of a colour table.
        bitmap->systemPalette = true;
        bitmap->colors.clear();
    }
    if (bits) {
        // Device-dependent rows are WORD-aligned.
        size_t rowBytes = ((size_t(width) * bitsPerPixel + 15) / 16) * 2;
        // Only the used bytes of each row are copied into the DWORD-aligned rows: width 3 at 24
        // bits reads 10-byte source rows and copies 9 bytes of each.
        for (int y = 0; y < height; ++y)
            std::memcpy(bitmap->Row(y), static_cast<const BYTE*>(bits) + rowBytes * y,
                        (size_t(width) * bitsPerPixel + 7) / 8);
    }
    return Publish<HBITMAP>(bitmap);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC handle, int width, int height) {
    auto guard = Lock();
    // An unknown DC fails before the sizes are checked.
    auto dc = FindDc(handle);
    if (!dc)
        return nullptr;
    if (width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = CompatibleBitmap(dc.get(), width, height);
    if (!bitmap)
        return nullptr;
    return Publish<HBITMAP>(bitmap);
}

} // extern "C"
