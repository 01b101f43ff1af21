// LoadBitmapW and LoadImageW: bitmaps from a module's resources or from .bmp files.
#include "blit.h"
#include "images.h"
#include "raster_op.h"

#include <qd/platform.h>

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

HBITMAP LoadBitmapImage(HINSTANCE module, LPCWSTR name, int width, int height, UINT flags) {
    std::string bytes =
        (flags & LR_LOADFROMFILE) ? ReadImageFile(name) : ResourceBytes(module, name, RT_BITMAP);
    if (bytes.empty())
        return nullptr;
    DibFormat format;
    const BYTE* bits = nullptr;
    auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    bool read = (flags & LR_LOADFROMFILE) ? ReadBmpFile(data, bytes.size(), format, bits)
                                          : ReadPackedDib(data, bytes.size(), format, bits);
    if (!read) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    auto bitmap = BitmapFromDib(format, bits, width, height, flags);
    if (!bitmap)
        return nullptr;
    if (!(flags & LR_LOADFROMFILE) && IS_INTRESOURCE(name))
        bitmap->resourceId = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return Publish<HBITMAP>(bitmap);
}

} // namespace

std::string ResourceBytes(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL data = found ? LoadResource(module, found) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    DWORD size = found ? SizeofResource(module, found) : 0;
    if (!bytes || size == 0)
        return "";
    return std::string(static_cast<const char*>(bytes), size);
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
    return LoadBitmapImage(instance, name, width, height, flags);
}

HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    if (!instance) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, 0));
}

} // extern "C"
