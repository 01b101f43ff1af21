// Device-independent bitmaps: reading a BITMAPINFO (header, bit masks, colour table) within
// the bytes it may use, and viewing DIB pixels as a bitmap the blit engine can read or
// write.
#pragma once

#include "bitmap.h"
#include "palette.h"

namespace qd::gdi {

struct DibFormat {
    int width = 0;
    int height = 0; // rows, positive
    int bpp = 0;
    bool topDown = false;
    bool bitfields = false;
    DWORD masks[3] = {0, 0, 0}; // red, green, blue (BI_BITFIELDS)
    std::vector<RGBQUAD> colors;
    size_t stride = 0;
    size_t infoBytes = 0; // header, masks and colour table: where a packed DIB's pixels start

    size_t ImageBytes() const { return stride * size_t(height); }
};

// Reads the BITMAPINFO at data, using at most size bytes (the colour table holds palette
// indices with DIB_PAL_COLORS, looked up in palette). False, with ERROR_INVALID_PARAMETER,
// for a malformed or unsupported header (compressed formats, sizes out of range).
bool ReadDibFormat(const BYTE* data, size_t size, UINT usage, const Palette* palette,
                   DibFormat& format);
// A packed DIB (BITMAPINFO then pixels, as resources and files hold them), bounded by size.
bool ReadPackedDib(const BYTE* data, size_t size, DibFormat& format, const BYTE*& bits);
// A .bmp file: a file header, then a packed DIB whose pixels start where the header says.
bool ReadBmpFile(const BYTE* data, size_t size, DibFormat& format, const BYTE*& bits);
// A bitmap over DIB pixels: a view of bits itself for BI_RGB (writes go to bits), a 32-bit
// copy for BI_BITFIELDS (read only). Not registered as a handle.
std::shared_ptr<Bitmap> ViewDib(const DibFormat& format, const BYTE* bits);
// Copies DIB pixels into a bitmap, the DIB's top row at row y, converting colours.
bool DrawDib(Bitmap& target, int y, const DibFormat& format, const BYTE* bits,
             const Palette* palette);
// Whether a format is two-colour black and white (either way round).
bool IsMonochrome(const DibFormat& format);

} // namespace qd::gdi
