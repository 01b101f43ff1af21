// The 5 x 7 capitals and digits that the generated pictures write: on the printer, on the
// memory icons and on the preview pictures.
#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace artwork {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kGlyphAdvance = 6;

using Glyph = std::array<const char*, kGlyphHeight>; // rows of '#' (ink) and '.' (none)

// The glyph of a digit or of one of the letters B, M, P and T; null for any other character.
const Glyph* GlyphOf(char c);

// Calls `dot(x, y)` for every inked dot of the text, in dots from its top-left corner: glyph
// after glyph, kGlyphAdvance dots apart; characters without a glyph leave a gap.
void ForEachDot(std::string_view text, const std::function<void(int x, int y)>& dot);

} // namespace artwork
