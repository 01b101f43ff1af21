// The drawing surface of the pictures of the Quality and Cover Page pages: the shared canvas on
// black, with discs, rings and peaks, written out as the pair the pages draw, a picture on
// black and its mask, in colour or in grey.
#pragma once

#include "canvas.h"

#include <string>

namespace qualityart {

using artwork::Box;
using Colour = artwork::Rgb;

class Canvas : public artwork::Canvas {
public:
    Canvas(int width, int height) : artwork::Canvas(width, height, artwork::kBlack) {}

    void Disc(int cx, int cy, int radius, Colour colour);
    void Ring(int cx, int cy, int radius, Colour colour);
    // A peak whose tip is at (x, y) and whose flanks fall one pixel down for every `slope`
    // pixels outwards, down to the bottom row (outside).
    void Peak(int x, int y, int bottom, int slope, Colour colour);

    // Writes a 24-bit bottom-up .bmp of the picture on black (its grey form when `grey`), or of
    // the mask; false when the file cannot be written.
    bool SavePicture(const std::string& path, bool grey) const;
    bool SaveMask(const std::string& path) const;
};

// The grey of a colour as a grey-scale print renders it.
Colour GreyOf(Colour colour);

} // namespace qualityart
