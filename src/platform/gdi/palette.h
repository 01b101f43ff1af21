// Logical palettes and the system palette of an 8-bit screen: 20 static colours (entries 0
// to 9 and 246 to 255) and 236 entries that realised palettes take in turn.
#pragma once

#include "objects.h"

#include <vector>

namespace qd::gdi {

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
    std::vector<BYTE> systemIndex; // after realisation: the system entry of each entry
};

// The 256 entries of the system palette.
const PALETTEENTRY* SystemPalette();
// Back to the static colours alone (a new screen format or a process reset).
void ResetSystemPalette();
// Maps a palette's entries into the system palette, taking free entries for colours it does
// not hold yet; returns the number of entries that changed the system palette.
UINT RealizeInto(Palette& palette);
// The system entry closest to a colour among the static ones and those of the palette
// (when realised).
BYTE NearestSystemIndex(COLORREF rgb, const Palette* palette);
// The stock palette of the 20 static colours.
std::shared_ptr<Palette> DefaultPalette();

// The closest colour of a table (squared distance in RGB; the first of equals).
size_t NearestEntry(const std::vector<RGBQUAD>& table, COLORREF rgb);

} // namespace qd::gdi
