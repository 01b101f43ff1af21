// LoadBitmapW and LoadImageW: bitmaps from a module's resources or from .bmp files.
#include "blit.h"
#include "images.h"
#include "raster_op.h"
#include "screen.h"

#include <qd/platform.h>
#include <qd/resource_forms.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace qd::gdi {
namespace {

constexpr size_t kMaxImageFile = size_t(256) << 20;

std::shared_ptr<Bitmap> StretchedCopy(const Bitmap& from, int width, int height) {
    auto to = NewBitmapLike(from, width, height);
    if (!to)
        return nullptr;
    to->dib = from.dib;
    to->dibSection = from.dibSection;
    BlitSource source;
    source.bitmap = &from;
    source.area = Extent{0, 0, from.width, from.height};
    Blit(CanvasOf(*to), Extent{0, 0, width, height}, &source, Ink{}, RopIndex(SRCCOPY),
         COLORONCOLOR);
    return to;
}

std::string ReadImageFile(LPCWSTR name) {
    std::string path = HostPathFromWindows(name);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return "";
    }
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() > kMaxImageFile) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return "";
    }
    return bytes;
}

// A bitmap of the bytes of a .bmp file or of a packed DIB resource, as BitmapFromDib makes it.
std::shared_ptr<Bitmap> DecodeBitmap(const BYTE* data, size_t size, bool file, int width,
                                     int height, UINT flags) {
    DibFormat format;
    const BYTE* bits = nullptr;
    bool read =
        file ? ReadBmpFile(data, size, format, bits) : ReadPackedDib(data, size, format, bits);
    if (!read) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return BitmapFromDib(format, bits, width, height, flags);
}

HBITMAP LoadFileBitmap(LPCWSTR name, int width, int height, UINT flags) {
    std::string bytes = ReadImageFile(name);
    if (bytes.empty())
        return nullptr;
    auto bitmap = DecodeBitmap(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), true,
                               width, height, flags);
    return bitmap ? Publish<HBITMAP>(bitmap) : nullptr;
}

// What the decoding of a resource bitmap depends on besides its bytes: the size asked for and
// the flags that choose the format (width and height are below 2^31).
uint64_t DecodingKey(int width, int height, UINT flags) {
    uint64_t format = ((flags & LR_CREATEDIBSECTION) ? 1 : 0) | ((flags & LR_MONOCHROME) ? 2 : 0);
    return format << 62 | uint64_t(width) << 31 | uint64_t(height);
}

// The resource's pixels decoded for the size and flags. A module's bitmap is decoded once for
// each and kept with the module; on a palette screen the pixels follow the system palette as
// it stands, so they are decoded anew each time.
std::shared_ptr<const Bitmap> DecodedResource(HINSTANCE module, HRSRC found, int width, int height,
                                              UINT flags) {
    bool keep = ScreenBits() == 32;
    uint64_t key = DecodingKey(width, height, flags);
    if (auto kept = keep ? ResourceForm(found, key) : nullptr)
        return std::static_pointer_cast<const Bitmap>(kept);
    std::span<const BYTE> bytes = ResourceData(module, found);
    if (bytes.empty())
        return nullptr;
    std::shared_ptr<const Bitmap> decoded =
        DecodeBitmap(bytes.data(), bytes.size(), false, width, height, flags);
    if (decoded && keep)
        KeepResourceForm(found, key, decoded);
    return decoded;
}

// Every load gets a bitmap of its own, as each LoadBitmap call does on Windows.
HBITMAP LoadResourceBitmap(HINSTANCE module, LPCWSTR name, int width, int height, UINT flags) {
    HRSRC found = FindResourceW(module, name, RT_BITMAP);
    auto decoded = found ? DecodedResource(module, found, width, height, flags) : nullptr;
    if (!decoded)
        return nullptr;
    auto bitmap = CopyBitmap(*decoded);
    if (IS_INTRESOURCE(name))
        bitmap->resourceId = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return Publish<HBITMAP>(bitmap);
}

} // namespace

std::span<const BYTE> ResourceData(HINSTANCE module, HRSRC found) {
    HGLOBAL data = LoadResource(module, found);
    const void* bytes = data ? LockResource(data) : nullptr;
    DWORD size = SizeofResource(module, found);
    if (!bytes || size == 0)
        return {};
    return std::span<const BYTE>(static_cast<const BYTE*>(bytes), size);
}

std::string ResourceBytes(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    std::span<const BYTE> bytes = found ? ResourceData(module, found) : std::span<const BYTE>{};
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<Bitmap> BitmapFromDib(const DibFormat& format, const BYTE* bits, int width,
                                      int height, UINT flags) {
    std::shared_ptr<Bitmap> bitmap;
    if (flags & LR_CREATEDIBSECTION) {
        bitmap = NewBitmap(format.width, format.height, format.bitfields ? 32 : format.bpp, false);
        if (bitmap) {
            bitmap->colors = format.colors;
            bitmap->dib = bitmap->dibSection = true;
        }
    } else if ((flags & LR_MONOCHROME) || IsMonochrome(format)) {
        bitmap = NewBitmap(format.width, format.height, 1);
    } else {
        bitmap = NewScreenBitmap(format.width, format.height);
    }
    if (!bitmap || !DrawDib(*bitmap, 0, format, bits, nullptr))
        return nullptr;
    bool resize = (width && width != bitmap->width) || (height && height != bitmap->height);
    if (resize)
        return StretchedCopy(*bitmap, width ? width : bitmap->width,
                             height ? height : bitmap->height);
    return bitmap;
}

} // namespace qd::gdi

using namespace qd::gdi;

extern "C" {

HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height,
                         UINT flags) {
    auto guard = Lock();
    if (!name || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (type == IMAGE_ICON)
        return LoadIconImage(instance, name, width, height, flags);
    if (type != IMAGE_BITMAP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!instance && !(flags & LR_LOADFROMFILE)) {
        // The system's own bitmaps are not kept here.
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    if (flags & LR_LOADFROMFILE)
        return LoadFileBitmap(name, width, height, flags);
    return LoadResourceBitmap(instance, name, width, height, flags);
}

HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    if (!instance) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, 0));
}

} // extern "C"
