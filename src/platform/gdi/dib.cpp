// Reading DIB headers and viewing DIB pixels.
#include "dib.h"

#include "blit.h"
#include "raster_op.h"

#include <cstdlib>
#include <cstring>

namespace qd::gdi {
namespace {

// Copying through memcpy reads values at any alignment, so headers can start at any byte of the
// caller's data.
template <class T> T ReadAt(const BYTE* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The largest header a DIB may have (the fifth version of the header).
constexpr DWORD kLargestHeader = 124;

// Returns false so callers can write return Fail() and set the error in one step.
bool Fail() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

bool ValidShape(const BITMAPINFOHEADER& h) {
    static constexpr int kFormats[] = {1, 4, 8, 16, 24, 32};
    bool known = false;
    for (int bpp : kFormats)
        known = known || h.biBitCount == bpp;
    bool compression = h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS &&
                                                     (h.biBitCount == 16 || h.biBitCount == 32));
    // The header must span 40 to 124 bytes; INT32_MIN is refused because std::abs of it overflows;
    // bit fields are allowed only with 16 or 32 bits.
    return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biSize <= kLargestHeader && h.biWidth > 0 &&
           h.biHeight != 0 && h.biHeight != INT32_MIN && h.biPlanes == 1 && known && compression &&
           h.biWidth <= kMaxBitmapSide && std::abs(h.biHeight) <= kMaxBitmapSide;
}

// Scales a channel read through a bit mask to 0..255.
BYTE Channel(uint32_t pixel, DWORD mask) {
    // A zero mask gives 0 and keeps the loop below from scanning a mask with no set bit.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // The field is shifted down to its lowest set bit and scaled to 0..255. Example: mask 0x7C00
    // shifts by 10 to max 31; a field value of 16 gives 16*255/31 = 131.
    uint32_t max = mask >> shift, value = (pixel & mask) >> shift;
    return BYTE(value * 255 / max);
}

// A colour table of RGBQUADs, or of palette indices (2-byte entries) looked up in the
// palette, filled up to the format's size.
std::vector<RGBQUAD> ColorTable(const BYTE* table, size_t count, size_t entryBytes,
                                const Palette* palette, int bpp) {
    std::vector<RGBQUAD> colors;
    // Each entry is either a 4-byte RGBQUAD copied as is, or a 2-byte palette index.
    for (size_t i = 0; i < count; ++i) {
        const BYTE* entry = table + i * entryBytes;
        if (entryBytes == sizeof(RGBQUAD)) {
            colors.push_back(ReadAt<RGBQUAD>(entry));
            continue;
        }
        WORD index = ReadAt<WORD>(entry);
        PALETTEENTRY e{0, 0, 0, 0};
        // An index past the palette, or no palette at all, gives black.
        if (palette && index < palette->entries.size())
            e = palette->entries[index];
        colors.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    }
    // The table is padded with black to 1<<bpp entries, so any pixel value in the format indexes
    // it; callers keep count at or below that size.
    colors.resize(size_t(1) << bpp, RGBQUAD{0, 0, 0, 0});
    return colors;
}

} // namespace

bool ReadDibFormat(const BYTE* data, size_t size, UINT usage, const Palette* palette,
                   DibFormat& format) {
    if (!data || size < sizeof(BITMAPINFOHEADER))
        return Fail();
    auto header = ReadAt<BITMAPINFOHEADER>(data);
    // biSize must also fit within the bytes given, so the header read is bounded.
    if (!ValidShape(header) || header.biSize > size ||
        (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS))
        return Fail();
    format = DibFormat{};
    format.width = header.biWidth;
    format.height = std::abs(header.biHeight);
    format.topDown = header.biHeight < 0;
    format.bpp = header.biBitCount;
    format.stride = DibStride(format.width, format.bpp);
    // The image size is checked against kMaxBitmapBytes before any offsets are derived from it.
    if (format.ImageBytes() > kMaxBitmapBytes)
        return Fail();
    size_t offset = header.biSize;
    if (header.biCompression == BI_BITFIELDS) {
        // Headers of 52 bytes or more carry the masks inside them just after the first 40 bytes; a
        // 40-byte header has them after it. Example: biSize 40 puts masks at 40..51 and the table
        // at 52; biSize 108 keeps the table at 108.
        size_t at = header.biSize >= 52 ? sizeof(BITMAPINFOHEADER) : offset;
        if (at + 12 > size)
            return Fail();
        for (int i = 0; i < 3; ++i)
            format.masks[i] = ReadAt<DWORD>(data + at + 4 * i);
        format.bitfields = true;
        if (header.biSize < 52)
            offset += 12;
    }
    size_t count = header.biClrUsed;
    // Indexed formats use a full table when biClrUsed is 0 or too large; other formats keep
    // biClrUsed, so their optional table is skipped over.
    if (format.bpp <= 8 && (count == 0 || count > (size_t(1) << format.bpp)))
        count = size_t(1) << format.bpp;
    size_t entryBytes = usage == DIB_PAL_COLORS && format.bpp <= 8 ? 2 : 4;
    // Over 256 entries fails, for example a 24-bit header claiming 1000 colours, as does a table
    // running past size.
    if (count > 256 || offset + count * entryBytes > size)
        return Fail();
    if (format.bpp <= 8)
        format.colors = ColorTable(data + offset, count, entryBytes, palette, format.bpp);
    // Formats over 8 bits store no colours, but their table bytes still count towards infoBytes.
    format.infoBytes = offset + count * entryBytes;
    return true;
}

bool ReadPackedDib(const BYTE* data, size_t size, DibFormat& format, const BYTE*& bits) {
    if (!ReadDibFormat(data, size, DIB_RGB_COLORS, nullptr, format))
        return false;
    // Written as a subtraction after the first test so that adding infoBytes to the image size
    // cannot wrap.
    if (format.infoBytes > size || format.ImageBytes() > size - format.infoBytes)
        return Fail();
    bits = data + format.infoBytes;
    return true;
}

bool ReadBmpFile(const BYTE* data, size_t size, DibFormat& format, const BYTE*& bits) {
    BITMAPFILEHEADER header;
    if (!data || size < sizeof header + sizeof(BITMAPINFOHEADER))
        return Fail();
    std::memcpy(&header, data, sizeof header);
    const BYTE* dib = data + sizeof header;
    size -= sizeof header;
    if (header.bfType != 0x4D42 || !ReadDibFormat(dib, size, DIB_RGB_COLORS, nullptr, format))
        return Fail();
    // bfOffBits is used only when it lies past the info block; otherwise the pixels are taken to
    // follow the info directly. Offsets are relative to the DIB after the file header.
    size_t offset = header.bfOffBits >= sizeof header + format.infoBytes
                        ? header.bfOffBits - sizeof header
                        : format.infoBytes;
    if (offset > size || format.ImageBytes() > size - offset)
        return Fail();
    bits = dib + offset;
    return true;
}

std::shared_ptr<Bitmap> ViewDib(const DibFormat& format, const BYTE* bits) {
    auto view = std::make_shared<Bitmap>();
    view->width = format.width;
    view->height = format.height;
    view->bpp = format.bpp;
    view->stride = format.stride;
    view->topDown = format.topDown;
    view->colors = format.colors;
    view->dib = true;
    view->bits = const_cast<BYTE*>(bits);
    // BI_RGB pixels are viewed in place, so writes through the view change the caller's bits.
    if (!format.bitfields)
        return view;
    auto copy = NewBitmap(format.width, format.height, 32);
    if (!copy)
        return nullptr;
    copy->dib = true;
    for (int y = 0; y < format.height; ++y) {
        for (int x = 0; x < format.width; ++x) {
            // 16-bit pixels are read through the view; 32-bit pixels are read as raw words so the
            // mask positions apply to the stored value.
            uint32_t pixel =
                view->bpp == 16 ? view->Get(x, y) : ReadAt<uint32_t>(view->Row(y) + 4 * x);
            // Each channel is rescaled by its mask and packed as red<<16 | green<<8 | blue.
            copy->Put(x, y,
                      (Channel(pixel, format.masks[0]) << 16) |
                          (Channel(pixel, format.masks[1]) << 8) | Channel(pixel, format.masks[2]));
        }
    }
    return copy;
}

bool DrawDib(Bitmap& target, int y, const DibFormat& format, const BYTE* bits,
             const Palette* palette) {
    auto view = ViewDib(format, bits);
    if (!view)
        return false;
    // The palette is set on the canvas so the blit can convert the DIB's colours to the target's
    // format.
    Canvas canvas = CanvasOf(target);
    canvas.palette = palette;
    BlitSource source;
    source.bitmap = view.get();
    source.area = Extent{0, 0, view->width, view->height};
    // A plain SRCCOPY of the whole DIB with its top row at y; false is returned only when the
    // bit-field copy cannot be made.
    Blit(canvas, Extent{0, y, view->width, view->height}, &source, Ink{}, RopIndex(SRCCOPY),
         COLORONCOLOR);
    return true;
}

bool IsMonochrome(const DibFormat& format) {
    if (format.bpp != 1 || format.colors.size() != 2)
        return false;
    auto is = [](const RGBQUAD& q, BYTE v) {
        return q.rgbRed == v && q.rgbGreen == v && q.rgbBlue == v;
    };
    // Either order of black and white counts; any other pair of colours does not.
    return (is(format.colors[0], 0) && is(format.colors[1], 255)) ||
           (is(format.colors[0], 255) && is(format.colors[1], 0));
}

} // namespace qd::gdi
