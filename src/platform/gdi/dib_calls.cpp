// DIB sections and the calls that move pixels between DIBs and bitmaps or DCs.
#include "blit.h"
#include "dib.h"
#include "journal.h"
#include "raster_op.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace qd::gdi;

namespace {

// A caller's BITMAPINFO: the header tells how many bytes it spans, up to the largest header
// with bit masks and a full colour table.
constexpr size_t kInfoSpan = 124 + 12 + 256 * sizeof(RGBQUAD);

const Palette* PaletteOf(HDC handle) {
    // A null or unknown handle gives no palette, so DIB_PAL_COLORS indices then read as black.
    auto dc = handle ? FindDc(handle) : nullptr;
    return dc ? dc->state.palette.get() : nullptr;
}

// Bit masks that say the same as BI_RGB.
bool PlainMasks(const DibFormat& f) {
    // Only masks matching the BI_RGB layout are accepted: 5-5-5 for 16 bits and 8-8-8 for 32 bits,
    // so the section's bits can be stored as plain pixels.
    if (!f.bitfields)
        return true;
    if (f.bpp == 16)
        return f.masks[0] == 0x7C00 && f.masks[1] == 0x03E0 && f.masks[2] == 0x001F;
    return f.masks[0] == 0xFF0000 && f.masks[1] == 0x00FF00 && f.masks[2] == 0x0000FF;
}

HBITMAP NewDibSection(HDC dc, const BITMAPINFO* info, UINT usage, VOID** bits, HANDLE section) {
    DibFormat format;
    // The caller's header size is unknown here, so the read is bounded by kInfoSpan and relies on
    // the header's own sizes.
    if (section || !info ||
        !ReadDibFormat(reinterpret_cast<const BYTE*>(info), kInfoSpan, usage, PaletteOf(dc),
                       format) ||
        !PlainMasks(format)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = NewBitmap(format.width, format.height, format.bpp, format.topDown);
    if (!bitmap)
        return nullptr;
    bitmap->colors = format.colors;
    bitmap->dib = bitmap->dibSection = true;
    if (bits)
        *bits = bitmap->bits;
    return Publish<HBITMAP>(bitmap);
}

// The header GetDIBits reports for a bitmap in its own format.
void DescribeAsDib(const Bitmap& bitmap, BITMAPINFOHEADER& header) {
    header.biWidth = bitmap.width;
    // A positive height reports the pixels bottom-up.
    header.biHeight = bitmap.height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitmap.bpp);
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(DibStride(bitmap.width, bitmap.bpp) * bitmap.height);
    header.biClrUsed = 0;
}

void WriteColorTable(const Bitmap& bitmap, BITMAPINFO* info) {
    // A bitmap on the system palette reports all 256 system entries; any other bitmap copies its
    // own table.
    if (bitmap.systemPalette) {
        const PALETTEENTRY* system = SystemPalette();
        for (int i = 0; i < 256; ++i)
            info->bmiColors[i] = RGBQUAD{system[i].peBlue, system[i].peGreen, system[i].peRed, 0};
    } else {
        std::memcpy(info->bmiColors, bitmap.colors.data(), bitmap.colors.size() * sizeof(RGBQUAD));
    }
}

// Copies bitmap rows into DIB rows of the caller's format (its own indexed format, or
// 16, 24 or 32 bits).
int ReadRows(const Bitmap& bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info) {
    DibFormat format;
    bool indexed = info->bmiHeader.biBitCount <= 8;
    if (!ReadDibFormat(reinterpret_cast<const BYTE*>(info), kInfoSpan, DIB_RGB_COLORS, nullptr,
                       format) ||
        format.bitfields || format.width != bitmap.width || format.height != bitmap.height ||
        (indexed && format.bpp != bitmap.bpp)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (indexed)
        WriteColorTable(bitmap, info);
    UINT first = std::min<UINT>(start, UINT(bitmap.height));
    UINT count = std::min<UINT>(lines, UINT(bitmap.height) - first);
    DibFormat part = format;
    part.height = int(count);
    auto view = ViewDib(part, static_cast<BYTE*>(bits));
    // Bottom-up scan lines count from the bottom. Example: height 100, first 90, count 10 gives
    // top 0, so those lines are the bitmap's top ten rows.
    int top = format.topDown ? int(first) : bitmap.height - int(first + count);
    for (int y = 0; y < int(count); ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            uint32_t v = bitmap.Get(x, top + y);
            // Indexed values are copied as they are; other values go through the bitmap's colour
            // and are re-encoded in the DIB's format.
            view->Put(x, y, indexed ? v : ValueIn(*view, bitmap.ColorOf(v), nullptr));
        }
    return int(count);
}

int WriteRows(HDC dc, Bitmap& bitmap, UINT start, UINT lines, const VOID* bits,
              const BITMAPINFO* info, UINT usage) {
    DibFormat format;
    if (!bits || !info ||
        !ReadDibFormat(reinterpret_cast<const BYTE*>(info), kInfoSpan, usage, PaletteOf(dc),
                       format)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The rows are clamped against the DIB's height, not the bitmap's, and placed from row top of
    // the bitmap by DrawDib.
    UINT first = std::min<UINT>(start, UINT(format.height));
    UINT count = std::min<UINT>(lines, UINT(format.height) - first);
    int top = format.topDown ? int(first) : format.height - int(first + count);
    DibFormat part = format;
    part.height = int(count);
    if (!DrawDib(bitmap, top, part, static_cast<const BYTE*>(bits), PaletteOf(dc)))
        return 0;
    return int(count);
}

} // namespace

extern "C" {

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, VOID** bits,
                                HANDLE section, DWORD) {
    auto guard = Lock();
    // Cleared first so every failure leaves the caller's pointer null.
    if (bits)
        *bits = nullptr;
    // A null DC is allowed, and then no palette is used for DIB_PAL_COLORS.
    if (dc && !FindDc(dc))
        return nullptr;
    return NewDibSection(dc, info, usage, bits, section);
}

HBITMAP WINAPI CreateDIBitmap(HDC handle, const BITMAPINFOHEADER* header, DWORD init,
                              const VOID* bits, const BITMAPINFO* info, UINT usage) {
    auto guard = Lock();
    auto dc = handle ? FindDc(handle) : nullptr;
    if (handle && !dc)
        return nullptr;
    if (!header) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The bitmap takes the DC's format (or the screen's), not the DIB's; the DIB's pixels are
    // converted into it.
    auto bitmap = CompatibleBitmap(dc.get(), header->biWidth, std::abs(header->biHeight));
    if (!bitmap)
        return nullptr;
    // With CBM_INIT every row is written; if WriteRows writes no rows the call fails.
    if ((init & CBM_INIT) &&
        !WriteRows(handle, *bitmap, 0, UINT(std::abs(header->biHeight)), bits, info, usage))
        return nullptr;
    return Publish<HBITMAP>(bitmap);
}

int WINAPI GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
                     UINT usage) {
    auto guard = Lock();
    // The DC must be valid even though only the bitmap is read.
    auto bitmap = FindDc(dc) ? FindAs<Bitmap>(handle, Kind::Bitmap) : nullptr;
    if (!bitmap)
        return 0;
    if (!info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A bit count of 0 asks for the bitmap's own format only; no pixels are read.
    if (info->bmiHeader.biBitCount == 0) {
        DescribeAsDib(*bitmap, info->bmiHeader);
        return bitmap->height;
    }
    // Without a buffer only the image size, and for a matching indexed depth the colour table, are
    // filled in.
    if (!bits) {
        info->bmiHeader.biSizeImage =
            DWORD(DibStride(info->bmiHeader.biWidth, info->bmiHeader.biBitCount) *
                  std::abs(info->bmiHeader.biHeight));
        if (info->bmiHeader.biBitCount == bitmap->bpp && bitmap->bpp <= 8)
            WriteColorTable(*bitmap, info);
        return bitmap->height;
    }
    return ReadRows(*bitmap, start, lines, bits, info);
}

int WINAPI SetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, const VOID* bits,
                     const BITMAPINFO* info, UINT usage) {
    auto guard = Lock();
    auto bitmap = FindAs<Bitmap>(handle, Kind::Bitmap);
    if (!bitmap)
        return 0;
    return WriteRows(dc, *bitmap, start, lines, bits, info, usage);
}

int WINAPI StretchDIBits(HDC handle, int x, int y, int width, int height, int sourceX, int sourceY,
                         int sourceWidth, int sourceHeight, const VOID* bits,
                         const BITMAPINFO* info, UINT usage, DWORD rop) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return 0;
    DibFormat format;
    if (!bits || !info || !dc->state.bitmap ||
        !ReadDibFormat(reinterpret_cast<const BYTE*>(info), kInfoSpan, usage,
                       dc->state.palette.get(), format)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto view = ViewDib(format, static_cast<const BYTE*>(bits));
    if (!view)
        return 0;
    BlitSource source;
    source.bitmap = view.get();
    // Source rows count from the DIB's first row in memory: its bottom when bottom-up.
    auto limit = [](int64_t v) {
        return int(std::clamp<int64_t>(v, -kCoordinateLimit, kCoordinateLimit));
    };
    // Source rows count from the DIB's first row in memory. Example: a bottom-up DIB 100 high with
    // sourceY 10 and sourceHeight 20 gives top 70.
    int64_t top = format.topDown ? sourceY : int64_t(format.height) - sourceY - sourceHeight;
    // Values are clamped in 64 bits first, so large or negative sums cannot overflow int.
    source.area = Extent{limit(sourceX), limit(top), limit(sourceWidth), limit(sourceHeight)};
    source.bkColor = dc->state.bkColor;
    source.palette = dc->state.palette.get();
    Extent target = DeviceExtent(dc->state.mapping, x, y, width, height);
    Canvas canvas = CanvasOf(*dc);
    BYTE index = RopIndex(rop);
    // A brush ink is built only when the raster operation reads the pattern.
    Ink ink = UsesPattern(index) ? BrushInk(canvas, *dc, *dc->state.brush) : Ink{};
    Blit(canvas, target, &source, ink, index, dc->state.stretchMode);
    DrawRecord record = RecordFor("StretchDIBits", *dc);
    record.rect = Normalized(target);
    record.sourceRect = Normalized(source.area);
    record.rop = rop;
    Journal(std::move(record));
    // The source height is returned whatever clipping left of the drawing.
    return std::abs(sourceHeight);
}

} // extern "C"
