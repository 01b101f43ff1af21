/*
 * Decides whether two settings records hold the same settings. It walks a table of byte ranges,
 * each with a comparison kind and a condition, and then compares the used font-table rows. Ranges
 * are located by offset into the raw record bytes, so fields the table skips, such as the font
 * name sums, the favourite's name and kind and the padding, never affect the result. Conditions
 * are tested on the first record only. The fields they read, PaperSize and OutPaperSize, are
 * compared unconditionally by an earlier rule, so a condition matters only once both records agree
 * on them. The font Count is likewise matched before the rows are walked.
 */
#include "doc_settings_compare.h"

#include "bounded_text.h"

#include <cstring>

namespace {

enum class Kind { Bytes, Text8, Text8NoCase, Text16 };

// Which record state a rule needs before its range is compared (tested on the first record).
enum class When { Always, OutSizeNotOriginal, PaperIsUser, OutPaperIsUser, PaperHasFormSize };

struct Rule {
    size_t offset;
    size_t size; // bytes
    Kind kind;
    When when;
};

// SPAN covers first through the end of last inclusive: SPAN(PaperSize, OutPaperSize) gives offset
// 16 and size 30 + 2 - 16 = 16 bytes, so any fields between them are compared as bytes too.
#define FIELD(f) offsetof(DocSettings, f), sizeof(DocSettings::f)
#define SPAN(first, last)                                                                          \
    offsetof(DocSettings, first),                                                                  \
        offsetof(DocSettings, last) + sizeof(DocSettings::last) - offsetof(DocSettings, first)

// Rules run in this order and the first mismatch ends the comparison; the unconditional
// PaperSize..OutPaperSize rule must stay before the rules whose conditions read those fields.
constexpr Rule kRules[] = {
    {SPAN(Size, RgbImageMode), Kind::Bytes, When::Always},
    {SPAN(PaperSize, OutPaperSize), Kind::Bytes, When::Always},
    {SPAN(OutPaperWidth, OutPaperLength), Kind::Bytes, When::OutSizeNotOriginal},
    {SPAN(PaperType, Reserved49), Kind::Bytes, When::Always},
    {FIELD(ReservedText50), Kind::Text16, When::Always},
    {FIELD(ReservedText180), Kind::Text8, When::Always},
    {SPAN(Reserved185, Reserved186), Kind::Bytes, When::Always},
    {FIELD(ReservedText187), Kind::Text8, When::Always},
    {SPAN(UserPaper_Unit, UserPaper_LengthInch), Kind::Bytes, When::PaperIsUser},
    {SPAN(OutUserPaper_Unit, OutUserPaper_LengthInch), Kind::Bytes, When::OutPaperIsUser},
    {SPAN(BindingCorner, OverlayReserved384), Kind::Bytes, When::Always},
    {FIELD(OverlayName), Kind::Text8NoCase, When::Always},
    {SPAN(Ovl_Pages, WM_Transparent), Kind::Bytes, When::Always},
    {FIELD(WatermarkRecord.Name), Kind::Text16, When::Always},
    {FIELD(WatermarkRecord.Text), Kind::Text16, When::Always},
    {FIELD(WatermarkRecord.FontFace), Kind::Text16, When::Always},
    {SPAN(WatermarkRecord.Style, WatermarkRecord.Frame), Kind::Bytes, When::Always},
    {SPAN(WM_Repeat, Graph_RGBProf), Kind::Bytes, When::Always},
    {FIELD(Text_RGBProfName.Name), Kind::Text16, When::Always},
    {FIELD(Text_RGBProfName.SecondName), Kind::Text16, When::Always},
    {FIELD(Img_RGBProfName.Name), Kind::Text16, When::Always},
    {FIELD(Img_RGBProfName.SecondName), Kind::Text16, When::Always},
    {FIELD(Graph_RGBProfName.Name), Kind::Text16, When::Always},
    {FIELD(Graph_RGBProfName.SecondName), Kind::Text16, When::Always},
    {FIELD(SimulationProf), Kind::Bytes, When::Always},
    {FIELD(SimulationProfName.Name), Kind::Text16, When::Always},
    {FIELD(SimulationProfName.SecondName), Kind::Text16, When::Always},
    {FIELD(DestinationProf), Kind::Bytes, When::Always},
    {FIELD(DestinationProfName.Name), Kind::Text16, When::Always},
    {FIELD(DestinationProfName.SecondName), Kind::Text16, When::Always},
    {SPAN(Reserved1122, FontDownload), Kind::Bytes, When::Always},
    {FIELD(FontTable.Count), Kind::Bytes, When::Always},
    {SPAN(FormWidth, FormLength), Kind::Bytes, When::PaperHasFormSize},
    {SPAN(ReservedFlags2863, Reserved2875), Kind::Bytes, When::Always},
    {SPAN(JobOffset, UserKind), Kind::Bytes, When::Always},
    {FIELD(UserName), Kind::Text8, When::Always},
    {SPAN(UserPassword, DepartmentManagement), Kind::Bytes, When::Always},
    {FIELD(DepartmentName), Kind::Text8, When::Always},
    {FIELD(DepartmentPassword), Kind::Bytes, When::Always},
    {FIELD(SecuredJobPassword), Kind::Bytes, When::Always},
    {FIELD(BoxFileName), Kind::Text8, When::Always},
    {FIELD(BoxNumber), Kind::Text8, When::Always},
    {SPAN(Staple, GraphicScreenSmoothing), Kind::Bytes, When::Always},
    {FIELD(SecuredJobId), Kind::Text8, When::Always},
    {FIELD(CenterErase), Kind::Bytes, When::Always},
};

#undef FIELD
#undef SPAN

bool Applies(When when, const DocSettings& first) {
    switch (when) {
    case When::Always:
        return true;
    case When::OutSizeNotOriginal:
        return first.OutPaperSize != kOutPaperOriginal &&
               first.OutPaperSize != kOutPaperOriginalAlt;
    case When::PaperIsUser:
        return first.PaperSize == kPaperUser;
    case When::OutPaperIsUser:
        return first.OutPaperSize == kPaperUser;
    case When::PaperHasFormSize:
        // Bitwise test: PaperSize 0x1005 passes as a server form, 256 passes as the user size, and
        // 9 (A4) does not pass.
        return first.PaperSize == kPaperUser || (first.PaperSize & kServerFormBit) != 0;
    }
    // Reached only for a When value outside the enum; the range is then compared.
    return true;
}

bool SameRange(const Rule& rule, const char* a, const char* b) {
    a += rule.offset;
    b += rule.offset;
    switch (rule.kind) {
    case Kind::Bytes:
        return std::memcmp(a, b, rule.size) == 0;
    case Kind::Text8:
        return SameBoundedText(a, b, rule.size);
    case Kind::Text8NoCase:
        return SameBoundedTextNoCase(a, b, rule.size);
    case Kind::Text16: {
        // rule.size is in bytes; no UTF-16 rule may exceed 130 bytes, the size of these buffers.
        WCHAR x[65], y[65]; // the widest UTF-16 field; copied because the record is packed
        std::memcpy(x, a, rule.size);
        std::memcpy(y, b, rule.size);
        // Halved to a character count: 130 bytes become 65 WCHARs.
        return SameBoundedText(x, y, rule.size / sizeof(WCHAR));
    }
    }
    return false;
}

// The used rows of the font table: TrueType name, device font id and device name.
bool SameFontRows(const FontSubstitutionTable& a, const FontSubstitutionTable& b) {
    // Only the first record's Count is used, because the Count rule has already matched by then. A
    // Count of 30 is clamped to 25, and a Count of 0 compares no rows.
    int rows = a.Count < kFontSubstitutionRows ? a.Count : kFontSubstitutionRows;
    for (int i = 0; i < rows; ++i) {
        if (!SameBoundedText(a.TrueTypeNames[i], b.TrueTypeNames[i], kFontFaceBytes) ||
            a.DeviceFontIds[i] != b.DeviceFontIds[i] ||
            !SameBoundedText(a.DeviceNames[i], b.DeviceNames[i], kFontFaceBytes))
            return false;
    }
    return true;
}

} // namespace

BOOL SameDocSettings(const DocSettings* first, const DocSettings* second) {
    if (!first || !second)
        return first == second ? TRUE : FALSE;
    const char* a = reinterpret_cast<const char*>(first);
    const char* b = reinterpret_cast<const char*>(second);
    for (const Rule& rule : kRules) {
        if (Applies(rule.when, *first) && !SameRange(rule, a, b))
            return FALSE;
    }
    // Runs only after every table rule matched.
    return SameFontRows(first->FontTable, second->FontTable) ? TRUE : FALSE;
}
