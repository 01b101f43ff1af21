// SavePng: a DC's surface or a bitmap as an 8-bit RGB PNG file, written beside its final
// name and renamed into place, so that a reader never sees half a picture.
#include "device_context.h"

#include <qd/gdi_control.h>

#include <png.h>

#include <cstdio>
#include <vector>

namespace qd::gdi {
namespace {

bool WriteRows(FILE* file, const Bitmap& bitmap) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // One row buffer of three bytes per pixel, in R, G, B order.
    std::vector<png_byte> row(size_t(bitmap.width) * 3);
    // libpng reports errors by jumping back here, where its structures are freed and the write
    // fails.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(bitmap.width), png_uint_32(bitmap.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Each pixel goes through the bitmap's own colour mapping, so indexed and 16-bit
            // bitmaps come out as 8-bit RGB.
            COLORREF c = bitmap.ColorOf(bitmap.Get(x, y));
            row[3 * x] = GetRValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetBValue(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Save(const Bitmap* bitmap, const std::string& path) {
    // A missing bitmap, a zero width or height, or an empty path is refused.
    if (!bitmap || bitmap->width == 0 || bitmap->height == 0 || path.empty())
        return false;
    // The picture is written to the path plus ".part" first.
    std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = WriteRows(file, *bitmap);
    // fclose must succeed too, since buffered data is written out when the file closes.
    written = std::fclose(file) == 0 && written;
    // On any failure the partial file is removed and the target path is left as it was.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace
} // namespace qd::gdi

namespace qd {

bool SavePng(HDC dc, const std::string& hostPath) {
    auto guard = gdi::Lock();
    auto found = gdi::FindDc(dc);
    // A DC with no selected bitmap passes null, which Save refuses.
    return found && gdi::Save(found->state.bitmap.get(), hostPath);
}

bool SavePng(HBITMAP bitmap, const std::string& hostPath) {
    auto guard = gdi::Lock();
    auto found = gdi::FindAs<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap);
    return found && gdi::Save(found.get(), hostPath);
}

} // namespace qd
