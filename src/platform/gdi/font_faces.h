// Which DejaVu face draws a LOGFONT: face names of Windows map onto DejaVu Sans, Serif or
// Sans Mono; names the layer does not know go by their pitch and family; weights from 600
// take the bold face, italics the oblique one. Faces are loaded once through FreeType.
#pragma once

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace qd::gdi {

enum class Family { Sans, Serif, Mono };

struct FaceChoice {
    Family family = Family::Sans;
    bool bold = false;
    bool italic = false;
};

FaceChoice ChooseFace(const LOGFONTW& font);
// The face name of a LOGFONT (at most LF_FACESIZE characters, terminated or not).
std::u16string FaceNameOf(const LOGFONTW& font);
// The family a face name maps to, from its name alone or, when the name is unknown, from
// its pitch and family byte.
Family FamilyOf(std::u16string_view face, BYTE pitchAndFamily);
// "DejaVu Sans", "DejaVu Serif" or "DejaVu Sans Mono".
std::u16string FamilyName(Family family);
// The FreeType face, or null when the font file cannot be read.
FT_Face LoadFace(const FaceChoice& choice);

} // namespace qd::gdi
