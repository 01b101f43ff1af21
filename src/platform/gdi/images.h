// Images loaded from resources and files: bitmaps from packed DIBs, icons from icon groups.
#pragma once

#include "dib.h"
#include "drawing_objects.h"

#include <span>
#include <string>

namespace qd::gdi {

// The bytes of a resource of a module, or empty (with the loader's last error).
std::string ResourceBytes(HINSTANCE module, LPCWSTR name, LPCWSTR type);
// The bytes of a resource that FindResourceW found, in the module's image; empty when it has
// none.
std::span<const BYTE> ResourceData(HINSTANCE module, HRSRC found);
// A bitmap of the pixels of a DIB: a DIB section of its format with LR_CREATEDIBSECTION, a
// monochrome bitmap for black-and-white DIBs or with LR_MONOCHROME, else a bitmap in the
// screen's format; stretched to width x height when those are not zero.
std::shared_ptr<Bitmap> BitmapFromDib(const DibFormat& format, const BYTE* bits, int width,
                                      int height, UINT flags);
// An icon from an icon image: a DIB twice as high as the icon, its colour rows then a
// 1-bit AND mask; null when the bytes do not hold one.
std::shared_ptr<Icon> IconFromImage(const BYTE* data, size_t size);
// Loads an icon resource (the group entry closest to the size) or a stock icon (null module).
HICON LoadIconImage(HINSTANCE module, LPCWSTR name, int width, int height, UINT flags);

} // namespace qd::gdi
