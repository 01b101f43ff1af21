/*
 * Maps the names of the private settings record's fields to their place in a DocSettings and
 * writes command-line values into them. A static table gives each field's offset, size, signedness
 * and kind, and for a number field it also gives where its option keywords come from and which
 * capability-file range bounds it. Set finds the field. For text it checks the value against the
 * printer's PJL rule and stores it, converted or enciphered. For a number it matches the value
 * against the options by keyword, then by number, and otherwise checks it against the range before
 * storing its low bytes. Options builds a field's keyword list from the capability file, the
 * plug-ins' built-in tables, a feature's check-box keywords or the table's own list.
 */
#include "settings_fields.h"

#include "host_error.h"
#include "nearest_words.h"
#include "pjl_values.h"
#include "user_paper.h"

#include <common/feature_keywords.h>
#include <common/option_table_rows.h>
#include <common/password_field.h>

#include <qd/platform.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

namespace qdhost {
namespace {

// How Set treats a field: Number goes through options and ranges; Text is converted to the ANSI
// code page, Utf8Text is stored as given, and Password is enciphered, all three checked against a
// PJL text rule first.
enum class Kind { Number, Text, Utf8Text, Password };

// Where a number field's option keywords come from.
enum class Source {
    None,
    Papers,   // the capability file's paper items
    Items,    // the capability file's option items, which carry their ids
    BuiltIn,  // the plug-ins' built-in rows of a table whose names the file gives by position
    CheckBox, // the feature's on/off keywords, off 0 and on 1
    Fixed,    // a list of this table
};

// One row of the field table; offset and size locate the field's bytes inside DocSettings, and
// isSigned chooses the default range of a number field that has no capability range.
struct Field {
    const char* name;
    size_t offset;
    size_t size;
    bool isSigned;
    Kind kind;
    Source source = Source::None;
    const char* list = nullptr;  // section or feature keyword of the options
    const char* range = nullptr; // range section of the capability file
    std::vector<OptionValue> fixed = {};
    bool inches = false; // in 0.01 inch, the range section in 0.1 mm
    PjlTextRule rule = {};
};

// Expands to the leading members of a Field: the name as a string, the offset and size in
// DocSettings, and the signedness of the field's element type (an array's element for a text
// field).
#define QD_FIELD(field, kind)                                                                      \
#field, offsetof(DocSettings, field), sizeof(DocSettings::field),                              \
        std::is_signed_v < std::remove_all_extents_t < decltype(DocSettings::field)>>, kind
// A number field; the trailing arguments fill source, list, range, fixed and inches in that order.
#define NUMBER(field, ...)                                                                         \
    Field {                                                                                        \
        QD_FIELD(field, Kind::Number), __VA_ARGS__                                                 \
    }
// A text field: no options or range, and the trailing argument is its PJL text rule.
#define TEXT(field, kind, ...)                                                                     \
    Field {                                                                                        \
        QD_FIELD(field, kind), Source::None, nullptr, nullptr, {}, false, __VA_ARGS__              \
    }

// The unit shown for a user size, by the keywords of the custom paper dialog's texts.
const std::vector<OptionValue> kUnits = {{"UserPaper_MM", 0}, {"UserPaper_Inch", 1}};

// Built on the first call and kept; FindField returns the first row whose name matches, and
// FieldNames lists the rows in this order.
const std::vector<Field>& Fields() {
    using S = Source;
    static const std::vector<Field> fields = {
        NUMBER(RgbImageMode),
        NUMBER(PaperSize, S::Papers, "PaperSize"),
        NUMBER(PaperWidth),
        NUMBER(PaperLength),
        NUMBER(OutPaperSize, S::Papers, "OutPaperSize"),
        NUMBER(OutPaperWidth),
        NUMBER(OutPaperLength),
        NUMBER(PaperType, S::Items, "PaperType"),
        NUMBER(InTray, S::Items, "InTray"),
        NUMBER(Copies, S::None, nullptr, "Copies"),
        NUMBER(Collate, S::Items, "Collate"),
        NUMBER(Orientation, S::Fixed, nullptr, nullptr, {{"Portrait", 1}, {"Landscape", 2}}),
        NUMBER(Zoom, S::Fixed, nullptr, nullptr, {{"ZoomAuto", 1}, {"ZoomManual", 0}}),
        NUMBER(ZoomNum, S::None, nullptr, "ZoomNum"),
        NUMBER(BasicsExtraFlag),
        NUMBER(JobRetention, S::BuiltIn, "StoreJob"),
        NUMBER(UserPaper_Unit, S::Fixed, nullptr, nullptr, kUnits),
        NUMBER(UserPaper_Width, S::None, nullptr, "Paper_Width"),
        NUMBER(UserPaper_Length, S::None, nullptr, "Paper_Length"),
        NUMBER(UserPaper_WidthInch, S::None, nullptr, "Paper_Width", {}, true),
        NUMBER(UserPaper_LengthInch, S::None, nullptr, "Paper_Length", {}, true),
        NUMBER(OutUserPaper_Unit, S::Fixed, nullptr, nullptr, kUnits),
        NUMBER(OutUserPaper_Width, S::None, nullptr, "OutUserPaper_Width"),
        NUMBER(OutUserPaper_Length, S::None, nullptr, "OutUserPaper_Length"),
        NUMBER(OutUserPaper_WidthInch, S::None, nullptr, "OutUserPaper_Width", {}, true),
        NUMBER(OutUserPaper_LengthInch, S::None, nullptr, "OutUserPaper_Length", {}, true),
        NUMBER(BindingCorner),
        NUMBER(BindingEdge, S::BuiltIn, "BindingEdge"),
        NUMBER(BindShiftSame),
        NUMBER(BindShift_Front, S::None, nullptr, "BindShift_Front"),
        NUMBER(BindShift_Back, S::None, nullptr, "BindShift_Back"),
        NUMBER(BindShift_FrontInch),
        NUMBER(BindShift_BackInch),
        NUMBER(Nup, S::BuiltIn, "Nup"),
        NUMBER(DoubleSides, S::Fixed, nullptr, nullptr, {{"Simplex", 1}, {"Duplex", 2}}),
        NUMBER(Rotate180, S::CheckBox, "Rotate180"),
        NUMBER(NupStyle, S::BuiltIn, "NupStyle"),
        NUMBER(BorderLine, S::CheckBox, "BorderLine"),
        NUMBER(ImgShift_FrontH, S::None, nullptr, "ImgShift_FrontH"),
        NUMBER(ImgShift_FrontV, S::None, nullptr, "ImgShift_FrontV"),
        NUMBER(ImgShift_BackH, S::None, nullptr, "ImgShift_BackH"),
        NUMBER(ImgShift_BackV, S::None, nullptr, "ImgShift_BackV"),
        NUMBER(FrontCover, S::BuiltIn, "FrontCover"),
        NUMBER(FCoverTray, S::BuiltIn, "FCoverTray"),
        NUMBER(BackCover, S::BuiltIn, "BackCover"),
        NUMBER(BCoverTray, S::BuiltIn, "BCoverTray"),
        NUMBER(SeparatePage),
        NUMBER(SeparatePageTray),
        NUMBER(OHP_Interleave, S::BuiltIn, "OHP_Interleave"),
        NUMBER(OHPIntTray, S::BuiltIn, "OHPIntTray"),
        NUMBER(OverlayCreate),
        TEXT(OverlayName, Kind::Text),
        NUMBER(Ovl_Pages),
        NUMBER(Ovl_Placement),
        NUMBER(Watermark),
        NUMBER(WM_FirstPage, S::CheckBox, "WM_FirstPage"),
        NUMBER(WM_Transparent, S::CheckBox, "WM_Transparent"),
        NUMBER(WM_Repeat, S::CheckBox, "WM_Repeat"),
        NUMBER(SelectColor, S::Fixed, nullptr, nullptr, {{"Color", 0}, {"Grayscale", 1}}),
        NUMBER(IcmMode),
        NUMBER(IcmMethod),
        NUMBER(IcmIntent),
        NUMBER(ResolutionIndex),
        NUMBER(ResolutionX),
        NUMBER(ResolutionY),
        NUMBER(ResolutionExtra),
        NUMBER(ResolutionBits),
        NUMBER(Text_RGBProf),
        NUMBER(Img_RGBProf),
        NUMBER(Graph_RGBProf),
        NUMBER(SimulationProf),
        NUMBER(DestinationProf),
        NUMBER(FontSubstitute),
        NUMBER(FontDownload, S::BuiltIn, "FontDownload"),
        NUMBER(FormWidth),
        NUMBER(FormLength),
        NUMBER(LandscapeRotation),
        TEXT(EasySetName, Kind::Text),
        NUMBER(EasySetKind),
        NUMBER(JobOffset, S::CheckBox, "JobOffset"),
        NUMBER(OutTray, S::Items, "OutTray"),
        NUMBER(Authentication, S::CheckBox, "Authentication"),
        NUMBER(UserKind, S::Fixed, nullptr, nullptr, {{"User_Public", 0}, {"User_Recipient", 1}}),
        TEXT(UserName, Kind::Utf8Text, {PjlText::Name, 64}),
        TEXT(UserPassword, Kind::Password, {PjlText::Device}),
        NUMBER(DepartmentManagement, S::CheckBox, "DepartmentManagement"),
        TEXT(DepartmentName, Kind::Text, {PjlText::Device}),
        TEXT(DepartmentPassword, Kind::Password, {PjlText::Device}),
        TEXT(SecuredJobPassword, Kind::Password, {PjlText::Device}),
        TEXT(BoxFileName, Kind::Utf8Text, {PjlText::Name, 30}),
        TEXT(BoxNumber, Kind::Text, {PjlText::BoxNumber}),
        NUMBER(Staple, S::BuiltIn, "Staple"),
        NUMBER(Fold, S::Items, "Fold"),
        NUMBER(Punch, S::BuiltIn, "Punch"),
        NUMBER(Exposure, S::BuiltIn, "Exposure"),
        NUMBER(QualityAdjustMode),
        NUMBER(GlossyMode, S::CheckBox, "GlossyMode"),
        NUMBER(ColorMatch_Simple, S::BuiltIn, "ColorMatch"),
        NUMBER(ColorMatch_Photo, S::BuiltIn, "ColorMatch"),
        NUMBER(ColorMatch_Text, S::BuiltIn, "ColorMatch"),
        NUMBER(PureBlack_Simple, S::BuiltIn, "PureBlack"),
        NUMBER(PureBlack_Photo, S::BuiltIn, "PureBlack"),
        NUMBER(PureBlack_Text, S::BuiltIn, "PureBlack"),
        NUMBER(Screen_Simple, S::BuiltIn, "Screen"),
        NUMBER(Screen_Photo, S::BuiltIn, "Screen"),
        NUMBER(Screen_Text, S::BuiltIn, "Screen"),
        NUMBER(Smoothing_Simple, S::BuiltIn, "Smoothing"),
        NUMBER(Smoothing_Photo, S::BuiltIn, "Smoothing"),
        NUMBER(GraphicColorSet, S::BuiltIn, "Graphic"),
        NUMBER(GraphicScreenSmoothing, S::BuiltIn, "Graphic"),
        TEXT(SecuredJobId, Kind::Text, {PjlText::Device}),
        NUMBER(CenterErase, S::CheckBox, "CenterErase"),
    };
    return fields;
}

#undef TEXT
#undef NUMBER
#undef QD_FIELD

// Linear search by exact, case-sensitive name; an unknown name is a usage error that suggests the
// nearest field names.
const Field& FindField(const std::string& name) {
    for (const Field& field : Fields())
        if (name == field.name)
            return field;
    throw UsageError("unknown settings field \"" + name + "\" (" +
                     NearestHint(name, SettingsFields::FieldNames()) + ")");
}

// The range the field's bytes can hold, clipped to int32_t: a signed 2-byte field gives -32768 to
// 32767, an unsigned 1-byte field 0 to 255, and an unsigned 4-byte field 0 to 2147483647, since
// 4294967295 does not fit.
ValueRange TypeRange(const Field& field) {
    int64_t bits = static_cast<int64_t>(field.size) * 8;
    if (field.isSigned)
        return {static_cast<int32_t>(-(int64_t{1} << (bits - 1))),
                static_cast<int32_t>((int64_t{1} << (bits - 1)) - 1)};
    return {0, static_cast<int32_t>(std::min<int64_t>((int64_t{1} << bits) - 1,
                                                      std::numeric_limits<int32_t>::max()))};
}

// A whole decimal int64_t with nothing around it: "12" parses, while "", "12a", " 12", "+12" and
// values beyond int64_t give none.
std::optional<int64_t> ParseNumber(const std::string& text) {
    int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Keeps the low field.size bytes of the number: -1 in a 2-byte field stores FF FF, and 300 in a
// 1-byte field stores 44 (300 mod 256).
void StoreNumber(const Field& field, int64_t number, DocSettings& record) {
    BYTE* at = reinterpret_cast<BYTE*>(&record) + field.offset;
    uint32_t bits = static_cast<uint32_t>(number);
    std::memcpy(at, &bits, field.size); // little-endian: the low bytes
}

void StoreText(const Field& field, const std::string& value, DocSettings& record) {
    BYTE* at = reinterpret_cast<BYTE*>(&record) + field.offset;
    // Text and Password values are converted from UTF-8 through UTF-16 to the ANSI code page; only
    // Utf8Text keeps the given bytes.
    std::string bytes = field.kind == Kind::Utf8Text ? value : qd::ToAnsi(qd::ToUtf16(value));
    // One byte stays for the terminator, so a 32-byte field takes at most 31 bytes; the check is
    // on the converted bytes, not the typed characters.
    if (bytes.size() >= field.size)
        throw UsageError(std::string(field.name) + " holds at most " +
                         std::to_string(field.size - 1) + " bytes, not " +
                         std::to_string(bytes.size()));
    if (bytes.find('\0') != std::string::npos)
        throw UsageError(std::string(field.name) + " cannot hold a zero byte");
    // The whole field is zeroed first, so a shorter value leaves none of the old bytes behind and
    // stays terminated.
    std::memset(at, 0, field.size);
    if (field.kind == Kind::Password) {
        // An empty password is not enciphered and leaves the field all zero; any other is
        // enciphered straight into the field's bytes.
        if (!bytes.empty() && !EncipherField(bytes.c_str(), at, static_cast<uint32_t>(field.size)))
            throw Failure(std::string("cannot encipher ") + field.name);
        return;
    }
    std::memcpy(at, bytes.data(), bytes.size());
}

// A value that is none of a listed field's options: a keyword not in the list with the nearest
// ones, a number with the whole list.
[[noreturn]] void RefuseOption(const std::string& name, const std::string& value,
                               const std::vector<OptionValue>& options, bool number) {
    std::vector<std::string> keywords;
    for (const OptionValue& option : options)
        keywords.push_back(option.keyword);
    if (!number)
        throw UsageError("unknown option \"" + value + "\" for " + name + " (" +
                         NearestHint(value, keywords) + "; or a number)");
    // Joins the keywords as a list read aloud: {Portrait, Landscape} gives "Portrait or
    // Landscape", and three give "A, B or C".
    std::string list;
    for (size_t i = 0; i < keywords.size(); ++i)
        list += (i == 0 ? "" : i + 1 == keywords.size() ? " or " : ", ") + keywords[i];
    throw UsageError(name + " takes " + list + ", not " + value);
}

} // namespace

// Splits at the first '=', so the value may hold more: "X=a=b" gives field "X" and value "a=b"; an
// empty field name passes here and fails later in FindField.
FieldAssignment ParseAssignment(const std::string& assignment) {
    size_t equals = assignment.find('=');
    if (equals == std::string::npos)
        throw UsageError("--set needs FIELD=VALUE, not \"" + assignment + "\"");
    return {assignment.substr(0, equals), assignment.substr(equals + 1)};
}

std::vector<std::string> SettingsFields::FieldNames() {
    std::vector<std::string> names;
    for (const Field& field : Fields())
        names.push_back(field.name);
    return names;
}

// Builds the field's keyword-value pairs by its source; a built-in table or feature that cannot be
// found yields an empty list, as does a field with no source.
std::vector<OptionValue> SettingsFields::Options(const std::string& name) const {
    const Field& field = FindField(name);
    std::vector<OptionValue> options;
    switch (field.source) {
    case Source::Papers:
        return capabilities_.PaperOptions(field.list);
    case Source::Items:
        return capabilities_.ItemOptions(field.list);
    // Each row of the plug-ins' table gives its keyword and id.
    case Source::BuiltIn:
        if (const qd::OptionTableSpec* table = qd::FindOptionTableSpec(field.list))
            for (const qd::OptionRowSpec& row : table->rows)
                options.push_back({row.keyword, row.id});
        return options;
    case Source::CheckBox:
        // The feature's keywords alternate off and on, so the third keyword maps to 0 and the
        // fourth to 1.
        if (const qd::FeatureKeywords* feature = qd::FindFeatureKeywords(field.list))
            for (size_t i = 0; i < feature->options.size(); ++i)
                options.push_back({feature->options[i], static_cast<int32_t>(i % 2)});
        return options;
    case Source::Fixed:
        return field.fixed;
    case Source::None:
        break;
    }
    return options;
}

// Text fields skip options and ranges; number fields try options, then the range, and nothing is
// stored until the value passes.
void SettingsFields::Set(const std::string& name, const std::string& value,
                         DocSettings& record) const {
    const Field& field = FindField(name);
    if (field.kind != Kind::Number) {
        CheckPjlText(name, field.rule, value, field.kind == Kind::Password, capabilities_);
        StoreText(field, value, record);
        return;
    }
    std::vector<OptionValue> options = Options(name);
    std::optional<int64_t> number = ParseNumber(value);
    // A keyword first: a number is the option's only where no keyword reads like it.
    auto chosen = std::find_if(options.begin(), options.end(),
                               [&](const OptionValue& option) { return option.keyword == value; });
    // Only when no keyword matches is the value matched against option values as a number: for
    // Orientation, "2" finds Landscape and stores 2, while "3" matches nothing.
    if (chosen == options.end() && number)
        chosen = std::find_if(options.begin(), options.end(),
                              [&](const OptionValue& option) { return option.value == *number; });
    if (chosen != options.end()) {
        StoreNumber(field, chosen->value, record);
        return;
    }
    // A field with options accepts nothing outside them, even a number within its type's range.
    if (!options.empty())
        RefuseOption(name, value, options, number.has_value());
    // Without options the type's range applies, replaced by the capability file's range section
    // when the field names one and the file has it; inch fields convert that 0.1 mm range with
    // HundredthInchRange.
    ValueRange range = TypeRange(field);
    std::optional<ValueRange> limits =
        field.range ? capabilities_.Range(field.range) : std::nullopt;
    if (limits)
        range = field.inches ? HundredthInchRange(*limits) : *limits;
    // A non-number is refused with the range named in the message.
    if (!number)
        throw UsageError(name + " takes a number from " + std::to_string(range.minimum) + " to " +
                         std::to_string(range.maximum) + ", not \"" + value + "\"");
    if (*number < range.minimum || *number > range.maximum)
        throw UsageError(name + " takes " + std::to_string(range.minimum) + " to " +
                         std::to_string(range.maximum) + ", not " + value);
    StoreNumber(field, *number, record);
}

} // namespace qdhost
