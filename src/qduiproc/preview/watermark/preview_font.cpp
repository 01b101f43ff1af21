/*
 * Finds a display font by face through font-family enumeration, falling back to the stock GUI
 * font. It also renames printer faces to the faces the screen shows and sets the ANSI character
 * set for three western faces.
 */
#include "preview_font.h"

namespace {

struct FaceSearch {
    const WCHAR* face;
    LOGFONTW* font;
    bool found;
};

int CALLBACK FaceEnumProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    auto* search = reinterpret_cast<FaceSearch*>(data);
    // Returning 1 continues the enumeration; returning 0 stops it at the first exact match.
    if (lstrcmpW(font->lfFaceName, search->face) != 0)
        return 1;
    *search->font = *font;
    search->found = true;
    return 0;
}

struct FaceMapping {
    const WCHAR* face;
    const WCHAR* shownAs;
};

constexpr FaceMapping kShownFaces[] = {
    {u"Courier", u"Courier New"},
    {u"Times", u"Times New Roman"},
    {u"平成角ゴシックW5", u"ＭＳ ゴシック"},
    {u"平成明朝W3", u"ＭＳ 明朝"},
};

constexpr const WCHAR* kAnsiFaces[] = {u"Arial", u"Courier New", u"Times New Roman"};

} // namespace

void FindFontByFace(const WCHAR* face, LOGFONTW* font) {
    FaceSearch search{face, font, false};
    if (HDC display = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr)) {
        // A null family name enumerates one font per family, so only each family's first font is
        // compared.
        EnumFontFamiliesW(display, nullptr, FaceEnumProc, reinterpret_cast<LPARAM>(&search));
        DeleteDC(display);
    }
    // The fallback is also taken when the information context could not be created.
    if (!search.found)
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof *font, font);
}

void SetPreviewFace(LOGFONTW* font, const WCHAR* face) {
    const WCHAR* shown = face;
    for (const FaceMapping& mapping : kShownFaces)
        if (lstrcmpW(face, mapping.face) == 0)
            shown = mapping.shownAs;
    // Truncates to the 31 characters LOGFONTW holds, plus its terminator.
    lstrcpynW(font->lfFaceName, shown, LF_FACESIZE);
    // Other faces keep the character set of the font that was found.
    for (const WCHAR* ansi : kAnsiFaces)
        if (lstrcmpW(font->lfFaceName, ansi) == 0)
            font->lfCharSet = ANSI_CHARSET;
}
