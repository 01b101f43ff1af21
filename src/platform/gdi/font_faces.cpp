// Face names to DejaVu faces.
#include "font_faces.h"

#include <qd/platform.h>

#include <map>

namespace qd::gdi {
namespace {

// Face files are read from this fixed directory, with the name from FileName appended.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

struct NamedFace {
    const char16_t* name;
    Family family;
};

// Faces of Windows (English and Japanese) and what draws them.
constexpr NamedFace kKnownFaces[] = {
    {u"Arial", Family::Sans},
    {u"Arial Narrow", Family::Sans},
    {u"Helvetica", Family::Sans},
    {u"MS Sans Serif", Family::Sans},
    {u"Microsoft Sans Serif", Family::Sans},
    {u"MS Shell Dlg", Family::Sans},
    {u"MS Shell Dlg 2", Family::Sans},
    {u"Tahoma", Family::Sans},
    {u"Verdana", Family::Sans},
    {u"Segoe UI", Family::Sans},
    {u"System", Family::Sans},
    {u"MS UI Gothic", Family::Sans},
    {u"ＭＳ Ｐゴシック", Family::Sans},
    {u"MS PGothic", Family::Sans},
    {u"DejaVu Sans", Family::Sans},
    {u"Times New Roman", Family::Serif},
    {u"Times", Family::Serif},
    {u"MS Serif", Family::Serif},
    {u"Georgia", Family::Serif},
    {u"Century", Family::Serif},
    {u"Book Antiqua", Family::Serif},
    {u"ＭＳ 明朝", Family::Serif},
    {u"ＭＳ Ｐ明朝", Family::Serif},
    {u"MS Mincho", Family::Serif},
    {u"MS PMincho", Family::Serif},
    {u"DejaVu Serif", Family::Serif},
    {u"Courier New", Family::Mono},
    {u"Courier", Family::Mono},
    {u"Lucida Console", Family::Mono},
    {u"Consolas", Family::Mono},
    {u"Fixedsys", Family::Mono},
    {u"Terminal", Family::Mono},
    {u"ＭＳ ゴシック", Family::Mono},
    {u"MS Gothic", Family::Mono},
    {u"DejaVu Sans Mono", Family::Mono},
};

// Rows follow the Family enum order (Sans, Serif, Mono), so the enum and the table must stay in
// step; columns add 1 for bold and 2 for italic, so a bold italic Serif choice reads row 1, column
// 3.
const char* FileName(const FaceChoice& c) {
    static constexpr const char* kFiles[3][4] = {
        {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
         "DejaVuSans-BoldOblique.ttf"},
        {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
         "DejaVuSerif-BoldItalic.ttf"},
        {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
         "DejaVuSansMono-BoldOblique.ttf"},
    };
    return kFiles[int(c.family)][(c.bold ? 1 : 0) + (c.italic ? 2 : 0)];
}

// FreeType is set up once, on the first call; if that fails, the null result stays for the life of
// the process and every LoadFace returns null.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

} // namespace

// Known names win over the byte. An unknown name whose family bits are neither roman nor modern
// but whose pitch bits say FIXED_PITCH still maps to Mono; with neither it falls to Sans.
Family FamilyOf(std::u16string_view face, BYTE pitchAndFamily) {
    for (auto& known : kKnownFaces)
        if (EqualNoCase(face, known.name))
            return known.family;
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return Family::Serif;
    if ((pitchAndFamily & 0xF0) == FF_MODERN || (pitchAndFamily & 3) == FIXED_PITCH)
        return Family::Mono;
    return Family::Sans;
}

// Stops at the first zero or after LF_FACESIZE characters, so an unterminated name is still read
// within the array.
std::u16string FaceNameOf(const LOGFONTW& font) {
    size_t length = 0;
    while (length < LF_FACESIZE && font.lfFaceName[length])
        ++length;
    return std::u16string(font.lfFaceName, length);
}

// A weight of FW_SEMIBOLD (600) or more takes the bold file, so FW_MEDIUM (500) and FW_DONTCARE
// (0) draw regular.
FaceChoice ChooseFace(const LOGFONTW& font) {
    FaceChoice choice;
    choice.family = FamilyOf(FaceNameOf(font), font.lfPitchAndFamily);
    choice.bold = font.lfWeight >= FW_SEMIBOLD;
    choice.italic = font.lfItalic != 0;
    return choice;
}

std::u16string FamilyName(Family family) {
    switch (family) {
    case Family::Serif:
        return u"DejaVu Serif";
    case Family::Mono:
        return u"DejaVu Sans Mono";
    default:
        return u"DejaVu Sans";
    }
}

// Faces are cached by full path and never released, so each file is opened once; a failed load is
// not cached and is tried again on the next call.
FT_Face LoadFace(const FaceChoice& choice) {
    static std::map<std::string, FT_Face> faces;
    std::string path = std::string(kFontDir) + FileName(choice);
    if (auto it = faces.find(path); it != faces.end())
        return it->second;
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0)
        return nullptr;
    faces[path] = face;
    return face;
}

} // namespace qd::gdi
