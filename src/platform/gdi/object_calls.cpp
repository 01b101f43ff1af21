// DeleteObject, GetObjectW and GetObjectType over every kind of object.
#include "device_context.h"

#include <algorithm>
#include <cstring>

using namespace qd::gdi;

namespace {

BITMAP DescribeBitmap(const Bitmap& b) {
    BITMAP d{};
    d.bmWidth = b.width;
    d.bmHeight = b.height;
    // Device-dependent bitmaps report WORD-aligned rows, DIB sections their DWORD rows.
    d.bmWidthBytes = b.dibSection ? LONG(b.stride) : LONG(((b.width * b.bpp + 15) / 16) * 2);
    d.bmPlanes = 1;
    d.bmBitsPixel = WORD(b.bpp);
    d.bmBits = b.dibSection ? b.bits : nullptr;
    return d;
}

DIBSECTION DescribeDibSection(const Bitmap& b) {
    DIBSECTION d{};
    d.dsBm = DescribeBitmap(b);
    d.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
    d.dsBmih.biWidth = b.width;
    // A negative biHeight marks rows stored top-down, as BITMAPINFOHEADER defines it.
    d.dsBmih.biHeight = b.topDown ? -b.height : b.height;
    d.dsBmih.biPlanes = 1;
    d.dsBmih.biBitCount = WORD(b.bpp);
    d.dsBmih.biCompression = BI_RGB;
    // The image size is whole rows of the real stride, for example a stride of 12 bytes and a
    // height of 5 give 60.
    d.dsBmih.biSizeImage = DWORD(b.stride * b.height);
    d.dsBmih.biClrUsed = DWORD(b.colors.size());
    return d;
}

// Copies a description into the caller's buffer: its size when buffer is null, 0 when the
// buffer is too small.
template <class T> int Give(const T& value, int size, LPVOID buffer) {
    if (!buffer)
        return int(sizeof(T));
    if (size < int(sizeof(T))) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, &value, sizeof(T));
    return int(sizeof(T));
}

int DescribeBitmapInto(const Bitmap& b, int size, LPVOID buffer) {
    // A DIB section gives a DIBSECTION only for a size query or a buffer big enough to hold one; a
    // smaller buffer, such as one of sizeof(BITMAP), falls back to the plain BITMAP description.
    if (b.dibSection && (!buffer || size >= int(sizeof(DIBSECTION))))
        return Give(DescribeDibSection(b), size, buffer);
    return Give(DescribeBitmap(b), size, buffer);
}

int DescribeBrushInto(const Brush& b, int size, LPVOID buffer) {
    // The hatch field is left 0, so a pattern brush's bitmap is not reported here.
    LOGBRUSH log{b.style, b.color, 0};
    return Give(log, size, buffer);
}

// Fonts may be read without their face name, as far as the buffer goes.
int DescribeFontInto(const Font& f, int size, LPVOID buffer) {
    if (!buffer)
        return int(sizeof(LOGFONTW));
    // A short buffer gets as many leading bytes as fit: a size equal to the offset of lfFaceName
    // copies every field but the face name.
    int count = std::min<int>(size, sizeof(LOGFONTW));
    // A zero or negative size returns 0 without setting an error.
    if (count <= 0)
        return 0;
    std::memcpy(buffer, &f.log, count);
    return count;
}

} // namespace

extern "C" {

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    auto guard = Lock();
    auto found = Find(object);
    if (!found)
        return FALSE;
    // DCs and icons are refused here with ERROR_INVALID_HANDLE, even though they are in the handle
    // table.
    if (found->kind == Kind::Dc || found->kind == Kind::Icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The local reference must go first, because Delete compares use_count with 1 to choose
    // between erasing and marking pending; holding found would leave every unselected object
    // pending instead of removed.
    found.reset();
    return Delete(object) ? TRUE : FALSE;
}

int WINAPI GetObjectW(HANDLE object, int size, LPVOID buffer) {
    auto guard = Lock();
    auto found = Find(object);
    if (!found)
        return 0;
    switch (found->kind) {
    case Kind::Bitmap:
        return DescribeBitmapInto(static_cast<Bitmap&>(*found), size, buffer);
    case Kind::Pen:
        return Give(static_cast<Pen&>(*found).log, size, buffer);
    case Kind::Brush:
        return DescribeBrushInto(static_cast<Brush&>(*found), size, buffer);
    case Kind::Font:
        return DescribeFontInto(static_cast<Font&>(*found), size, buffer);
    case Kind::Palette:
        // A palette's description is its entry count as a WORD.
        return Give(WORD(static_cast<Palette&>(*found).entries.size()), size, buffer);
    // Regions, DCs and icons have no description here.
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
    auto guard = Lock();
    auto found = Find(object);
    if (!found)
        return 0;
    switch (found->kind) {
    case Kind::Bitmap:
        return OBJ_BITMAP;
    case Kind::Pen:
        return OBJ_PEN;
    case Kind::Brush:
        return OBJ_BRUSH;
    case Kind::Font:
        return OBJ_FONT;
    case Kind::Palette:
        return OBJ_PAL;
    case Kind::Region:
        return OBJ_REGION;
    case Kind::Dc:
        // Memory DCs are told apart from the other DC types by their Type.
        return static_cast<DeviceContext&>(*found).type == DeviceContext::Type::Memory ? OBJ_MEMDC
                                                                                       : OBJ_DC;
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
}

} // extern "C"
