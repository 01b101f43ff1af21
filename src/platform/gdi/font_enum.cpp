// The font list and EnumFontFamiliesW over it.
#include "font_enum.h"

#include "text_layout.h"

#include <qd/platform.h>

#include <algorithm>
#include <cstring>

namespace qd::gdi {
namespace {

// Families are described at an em of 12 pixels (9 points on the screen).
constexpr LONG kDescribedEm = -12;

// The list lives in a heap vector that is never destroyed, so it stays usable while other statics
// are torn down; it starts as the default families.
std::vector<FontFamily>& Families() {
    static auto* families = new std::vector<FontFamily>(DefaultFontFamilies());
    return *families;
}

struct Style {
    const char16_t* name;
    bool bold;
    bool italic;
};

// Regular comes first on purpose: when every family is enumerated, only the first style of each is
// reported.
constexpr Style kStyles[] = {
    {u"Regular", false, false},
    {u"Bold", true, false},
    {u"Italic", false, true},
    {u"Bold Italic", true, true},
};

// Copies at most capacity - 1 characters and always terminates, so a long name is cut short rather
// than run past the array.
void CopyName(WCHAR* to, size_t capacity, std::u16string_view name) {
    size_t n = std::min(capacity - 1, name.size());
    std::copy_n(name.data(), n, to);
    to[n] = 0;
}

// Calls the procedure for one family in one style; returns what it returns.
int Report(const FontFamily& family, const Style& style, FONTENUMPROCW proc, LPARAM data) {
    // Describes the family at the fixed em height, then realizes it with a default Mapping so the
    // metrics come out in pixels.
    LOGFONTW log{};
    log.lfHeight = kDescribedEm;
    log.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    log.lfItalic = style.italic;
    log.lfCharSet = family.charSet;
    log.lfOutPrecision = OUT_TT_PRECIS;
    log.lfPitchAndFamily = family.pitchAndFamily;
    CopyName(log.lfFaceName, LF_FACESIZE, family.face);
    RealizedFont font = Realize(log, Mapping{});
    TEXTMETRICW tm = DescribeFont(font, Mapping{});
    ENUMLOGFONTW elf{};
    elf.elfLogFont = log;
    // The reported LOGFONT carries the realized cell height and average width, not the requested
    // em.
    elf.elfLogFont.lfHeight = tm.tmHeight;
    elf.elfLogFont.lfWidth = tm.tmAveCharWidth;
    // Only styled entries get a suffix: a family in Bold gets its face plus " Bold" as full name
    // and "Bold" as style, while Regular keeps the bare face.
    std::u16string full = family.face;
    if (style.bold || style.italic)
        full += u" " + std::u16string(style.name);
    CopyName(elf.elfFullName, LF_FULLFACESIZE, full);
    CopyName(elf.elfStyle, LF_FACESIZE, style.name);
    NEWTEXTMETRICW ntm{};
    // The TEXTMETRICW fields lead NEWTEXTMETRICW, so this copy fills its prefix before the four
    // ntm fields are set.
    std::memcpy(&ntm, &tm, sizeof tm);
    // Either NTM_REGULAR or the bold and italic bits are set, never both; Bold Italic gives
    // NTM_BOLD | NTM_ITALIC.
    ntm.ntmFlags = (style.bold ? NTM_BOLD : 0) | (style.italic ? NTM_ITALIC : 0) |
                   (!style.bold && !style.italic ? NTM_REGULAR : 0);
    ntm.ntmSizeEM = 2048;
    ntm.ntmCellHeight = UINT(tm.tmHeight);
    ntm.ntmAvgWidth = UINT(tm.tmAveCharWidth);
    return proc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICW*>(&ntm), TRUETYPE_FONTTYPE,
                data);
}

} // namespace

// Puts back the default list, dropping whatever SetFontFamilies installed.
void ResetFontFamilies() {
    Families() = DefaultFontFamilies();
}

} // namespace qd::gdi

namespace qd {

std::vector<FontFamily> DefaultFontFamilies() {
    constexpr BYTE kSwiss = VARIABLE_PITCH | FF_SWISS, kRoman = VARIABLE_PITCH | FF_ROMAN,
                   kModern = FIXED_PITCH | FF_MODERN;
    return {
        {u"Arial", ANSI_CHARSET, kSwiss},
        {u"Courier New", ANSI_CHARSET, kModern},
        {u"Times New Roman", ANSI_CHARSET, kRoman},
        {u"MS Sans Serif", ANSI_CHARSET, kSwiss},
        {u"MS Shell Dlg", ANSI_CHARSET, kSwiss},
        {u"Tahoma", ANSI_CHARSET, kSwiss},
        {u"Verdana", ANSI_CHARSET, kSwiss},
        {u"Lucida Console", ANSI_CHARSET, kModern},
        {u"DejaVu Sans", ANSI_CHARSET, kSwiss},
        {u"DejaVu Serif", ANSI_CHARSET, kRoman},
        {u"DejaVu Sans Mono", ANSI_CHARSET, kModern},
    };
}

// Replaces the list under the lock; enumerations after this see the new families.
void SetFontFamilies(std::vector<FontFamily> families) {
    auto guard = gdi::Lock();
    gdi::Families() = std::move(families);
}

} // namespace qd

using namespace qd::gdi;

// Returns the last value the procedure returned, 1 when no family matched, and 0 for a bad DC or a
// null procedure.
extern "C" int WINAPI EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data) {
    auto guard = Lock();
    if (!FindDc(dc))
        return 0;
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A copy, so that a procedure that changes the list cannot pull it from under the walk.
    std::vector<qd::FontFamily> families = Families();
    int result = 1;
    for (auto& entry : families) {
        // A null or empty name means every family, one Regular entry each; a name matched without
        // regard to case gets all four styles.
        bool all = !family || !*family;
        if (!all && !qd::EqualNoCase(entry.face, family))
            continue;
        for (const Style& style : kStyles) {
            // A zero from the procedure stops both loops at once.
            result = Report(entry, style, proc, data);
            if (result == 0 || all)
                break;
        }
        if (result == 0)
            break;
    }
    return result;
}
