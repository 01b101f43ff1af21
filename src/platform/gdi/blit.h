// The blit engine behind BitBlt, StretchBlt, PatBlt, StretchDIBits, icons and bitmap
// loading: maps each target pixel to the source pixels it stands for (stretching and
// mirroring), converts source values into the target's format (monochrome sources take the
// text and background colours; colour sources turn monochrome by the source's background
// colour), and applies the ternary raster operation with the pattern.
#pragma once

#include "paint.h"

namespace qd::gdi {

// A rectangle with signed extents: a negative width or height mirrors that axis.
struct Extent {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A logical rectangle (x, y, width, height) mapped to the device, signs kept.
Extent DeviceExtent(const Mapping& mapping, int x, int y, int width, int height);
// The device rectangle an extent covers, normalised.
RECT Normalized(const Extent& extent);

struct BlitSource {
    const Bitmap* bitmap = nullptr;
    Extent area;                           // in the source's pixels
    COLORREF bkColor = RGB(255, 255, 255); // colour to monochrome: this colour becomes 1
    const Palette* palette = nullptr;
};

// Draws the target extent of the canvas; source may be null when the operation does not
// use it. Stretching follows the stretch mode when the source is larger than the target.
void Blit(const Canvas& canvas, const Extent& target, const BlitSource* source, const Ink& ink,
          BYTE index, int stretchMode);

} // namespace qd::gdi
