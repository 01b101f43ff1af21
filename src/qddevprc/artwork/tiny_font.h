// The 5 x 7 capitals and digits that the pictures write on the printer and on the memory
// icons.
#pragma once

#include <array>

namespace printerart {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kGlyphAdvance = 6;

using Glyph = std::array<const char*, kGlyphHeight>; // rows of '#' (ink) and '.' (none)

// The glyph of a digit or of one of the letters B, M, P and T; null for any other character.
const Glyph* GlyphOf(char c);

} // namespace printerart
