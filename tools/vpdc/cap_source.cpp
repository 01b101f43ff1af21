/*
 * Converts a capability file's JSON source to CapModel and back. Reading checks each section and
 * item: RequireObject is given the members each kind may hold, integers get explicit ranges, and
 * keywords are held to 31 characters. A section's layout comes from its name unless "kind"
 * overrides it, and failures are PlaceErrors naming the section and item. Writing leaves out
 * members that hold what reading would assume when they are absent, such as a "kind" equal to the
 * name's layout or a "present" of 1.
 */
#include "cap_source.h"

#include "source_error.h"

#include "common/cap_reader.h"

#include <set>

namespace vpdc {
namespace {

using L = qd::CapLayout;

struct LayoutName {
    L layout;
    const char* name;
};
// One table serves both directions; an unlisted layout writes as "text".
constexpr LayoutName kLayoutNames[] = {
    {L::Text, "text"},           {L::Option, "option"},
    {L::Paper, "paper"},         {L::Resolution, "resolution"},
    {L::Watermark, "watermark"}, {L::Range, "range"},
};
// Names stand for 1-based codes: "regular" is 1, "bold" 3 and "square" 3, so a code of 0 can only
// be given as a number.
constexpr const char* kStyles[] = {"regular", "italic", "bold", "bold-italic"};
constexpr const char* kFrames[] = {"none", "circle", "square"};

constexpr size_t kKeywordMost = 31;
// Bounds are 64-bit so that the full int32 and uint32 ranges can be passed to the same checks.
constexpr int64_t kI16Min = INT16_MIN, kI16Max = INT16_MAX, kI32Min = INT32_MIN,
                  kI32Max = INT32_MAX;

const char* LayoutToName(L layout) {
    for (const LayoutName& known : kLayoutNames)
        if (known.layout == layout)
            return known.name;
    return "text";
}

L LayoutFromName(const std::string& name, const std::string& place) {
    for (const LayoutName& known : kLayoutNames)
        if (name == known.name)
            return known.layout;
    throw PlaceError(place, "unknown kind \"" + name +
                                "\" (text, option, paper, resolution, watermark, range)");
}

// A member holding a fixed number of integers.
template <size_t N>
std::array<int32_t, N> IntegerArray(const Json& object, const char* member, int64_t minimum,
                                    int64_t maximum, const std::string& place) {
    // Exactly N elements are needed, each checked against the bounds. Margins of [1, 2, 3] fail as
    // not holding 4 integers, and a bad element is named as margins[i].
    const Json& values = RequireArray(object, member, place);
    std::string at = MemberPlace(place, member);
    if (values.size() != N)
        throw PlaceError(at, "must hold " + std::to_string(N) + " integers");
    std::array<int32_t, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = static_cast<int32_t>(
            IntegerValue(values[i], minimum, maximum, at + "[" + std::to_string(i) + "]"));
    return out;
}

// A value given by one of `names` (1-based codes) or by its number.
template <size_t N>
int64_t NamedCode(const Json& object, const char* member, const char* const (&names)[N],
                  int64_t minimum, int64_t maximum, const std::string& place) {
    // A string must be one of the names and gives its position plus one; anything else goes
    // through IntegerField with the bounds. So "frame": 0 and "frame": "none" differ, giving 0 and
    // 1.
    const Json& value = object.at(member);
    if (!value.is_string())
        return IntegerField(object, member, minimum, maximum, place);
    for (size_t i = 0; i < N; ++i)
        if (value.get<std::string>() == names[i])
            return static_cast<int64_t>(i + 1);
    throw PlaceError(MemberPlace(place, member),
                     "unknown value \"" + value.get<std::string>() + "\"");
}

// The inverse of NamedCode: codes 1..N become names, and any other code stays a number, which
// reads back to the same code.
template <size_t N> Json NamedCodeToJson(int64_t code, const char* const (&names)[N]) {
    return code >= 1 && code <= static_cast<int64_t>(N) ? Json(names[code - 1]) : Json(code);
}

uint32_t ColorFromJson(const Json& item, const std::string& place) {
    const Json& values = RequireArray(item, "color", place);
    std::string at = MemberPlace(place, "color");
    if (values.size() != 3 && values.size() != 4)
        throw PlaceError(at, "must hold red, green and blue, and optionally the top byte");
    uint32_t color = 0;
    // Element i fills byte i: [255, 0, 0] gives 0x000000FF and [1, 2, 3, 4] gives 0x04030201.
    for (size_t i = 0; i < values.size(); ++i)
        color |= static_cast<uint32_t>(
                     IntegerValue(values[i], 0, 255, at + "[" + std::to_string(i) + "]"))
                 << (8 * i);
    return color;
}

Json ColorToJson(uint32_t color) {
    Json out = {color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF};
    // The top byte is written only when non-zero, so [1, 2, 3, 0] writes back as [1, 2, 3].
    if (color >> 24)
        out.push_back(color >> 24);
    return out;
}

CapItem TextItemFromJson(const Json& item, const std::string& place) {
    RequireObject(item, place, {"keyword", "text"});
    CapItem out;
    out.keyword = KeywordField(item, "keyword", kKeywordMost, place);
    out.text = TextField(item, "text", place);
    return out;
}

CapItem OptionItemFromJson(const Json& item, const std::string& place) {
    RequireObject(item, place, {"keyword", "text", "id", "extra", "present"});
    CapItem out;
    out.keyword = KeywordField(item, "keyword", kKeywordMost, place);
    out.text = TextField(item, "text", place);
    // The id is required; "extra" and "present" keep CapItem's defaults of 0 and 1 when absent.
    out.id = static_cast<int32_t>(IntegerField(item, "id", kI32Min, kI32Max, place));
    if (HasMember(item, "extra"))
        out.extra = static_cast<int16_t>(IntegerField(item, "extra", kI16Min, kI16Max, place));
    if (HasMember(item, "present"))
        out.present = static_cast<uint32_t>(IntegerField(item, "present", 0, UINT32_MAX, place));
    return out;
}

CapItem PaperItemFromJson(const Json& item, const std::string& place) {
    RequireObject(item, place, {"keyword", "text", "id", "size", "points", "margins"});
    CapItem out;
    out.keyword = KeywordField(item, "keyword", kKeywordMost, place);
    out.text = TextField(item, "text", place);
    out.id = static_cast<int32_t>(IntegerField(item, "id", kI32Min, kI32Max, place));
    // Size and margins are required and non-negative; "points" may be left out and then stays 0,
    // 0.
    auto size = IntegerArray<2>(item, "size", 0, kI32Max, place);
    out.width = size[0];
    out.length = size[1];
    if (HasMember(item, "points")) {
        auto points = IntegerArray<2>(item, "points", 0, kI32Max, place);
        out.widthPoints = points[0];
        out.lengthPoints = points[1];
    }
    out.margins = IntegerArray<4>(item, "margins", 0, kI32Max, place);
    return out;
}

CapItem ResolutionItemFromJson(const Json& item, const std::string& place) {
    RequireObject(item, place, {"keyword", "text", "dpi", "extra"});
    CapItem out;
    out.keyword = KeywordField(item, "keyword", kKeywordMost, place);
    out.text = TextField(item, "text", place);
    // Both dpi values must be at least 1; "extra" is required here, unlike an option's.
    auto dpi = IntegerArray<2>(item, "dpi", 1, kI32Max, place);
    out.x = dpi[0];
    out.y = dpi[1];
    out.resolutionExtra =
        static_cast<int32_t>(IntegerField(item, "extra", kI32Min, kI32Max, place));
    return out;
}

CapItem WatermarkItemFromJson(const Json& item, const std::string& place) {
    RequireObject(item, place,
                  {"keyword", "name", "text", "font", "style", "size", "color", "angle", "position",
                   "frame"});
    CapItem out;
    out.keyword = KeywordField(item, "keyword", kKeywordMost, place);
    // "name" goes into item.text, the field the other layouts use for their display text, and
    // "text" goes into watermarkText.
    out.text = TextField(item, "name", place);
    out.watermarkText = TextField(item, "text", place);
    out.font = TextField(item, "font", place);
    out.style = static_cast<int16_t>(NamedCode(item, "style", kStyles, kI16Min, kI16Max, place));
    out.size = static_cast<uint16_t>(IntegerField(item, "size", 0, UINT16_MAX, place));
    out.color = ColorFromJson(item, place);
    out.angle = static_cast<int16_t>(IntegerField(item, "angle", kI16Min, kI16Max, place));
    // Each position coordinate lies in -100..100.
    auto position = IntegerArray<2>(item, "position", -100, 100, place);
    out.x = position[0];
    out.y = position[1];
    out.frame = static_cast<uint16_t>(NamedCode(item, "frame", kFrames, 0, UINT16_MAX, place));
    return out;
}

CapItem ItemFromJson(L layout, const Json& item, const std::string& place) {
    switch (layout) {
    case L::Option:
        return OptionItemFromJson(item, place);
    case L::Paper:
        return PaperItemFromJson(item, place);
    case L::Resolution:
        return ResolutionItemFromJson(item, place);
    case L::Watermark:
        return WatermarkItemFromJson(item, place);
    // Text and Range sections, and any other layout, get items with a keyword and a text only.
    default:
        return TextItemFromJson(item, place);
    }
}

// The default must name exactly one item: the readers compare without regard to case and
// let the last equal keyword win, so an ambiguous default would be silently replaced.
void CheckDefault(const CapSection& section, const std::string& place) {
    // CapNamesEqual's result is added as a count: items "A4" and "a4" under a default of "a4" make
    // 2 matches and fail.
    size_t matches = 0;
    for (const CapItem& item : section.items)
        matches += qd::CapNamesEqual(item.keyword.c_str(), section.defaultKeyword->c_str());
    if (matches == 0)
        throw PlaceError(MemberPlace(place, "default"),
                         "\"" + *section.defaultKeyword + "\" names no item of the section");
    if (matches > 1)
        throw PlaceError(MemberPlace(place, "default"),
                         "\"" + *section.defaultKeyword + "\" names " + std::to_string(matches) +
                             " items (keywords are compared without regard to case)");
}

void ReadRange(const Json& json, CapSection& section, const std::string& place) {
    // Range limits are stored as int32 but held to the int16 range; all three members are
    // required.
    section.minimum = static_cast<int32_t>(IntegerField(json, "min", kI16Min, kI16Max, place));
    section.maximum = static_cast<int32_t>(IntegerField(json, "max", kI16Min, kI16Max, place));
    section.defaultValue =
        static_cast<int32_t>(IntegerField(json, "default", kI16Min, kI16Max, place));
    // min 0, max 10 and default 11 fails; min == default == max passes.
    if (section.minimum > section.defaultValue || section.defaultValue > section.maximum)
        throw PlaceError(place, "needs min <= default <= max");
}

CapSection SectionFromJson(const Json& json, const std::string& place) {
    RequireObject(json, place, {"name", "kind", "default", "min", "max", "items", "ends_chain"});
    CapSection section;
    section.name = KeywordField(json, "name", kKeywordMost, place);
    std::string at = place + " \"" + section.name + "\"";
    // The name's layout comes first and "kind" only overrides it, so a source can omit "kind" for
    // the names the readers know.
    section.layout = KnownLayout(section.name);
    if (HasMember(json, "kind"))
        section.layout = LayoutFromName(StringField(json, "kind", at), MemberPlace(at, "kind"));
    // Items are read before the default is checked, since CheckDefault searches them; a section
    // without "items" has none.
    if (HasMember(json, "items")) {
        const Json& items = RequireArray(json, "items", at);
        for (size_t i = 0; i < items.size(); ++i)
            section.items.push_back(
                ItemFromJson(section.layout, items[i], IndexPlace(at, "items", i)));
    }
    if (section.layout == L::Range) {
        ReadRange(json, section, at);
    } else {
        if (HasMember(json, "min") || HasMember(json, "max"))
            throw PlaceError(at, "only range sections have \"min\" and \"max\"");
        // "default" is a keyword here, while a range section reads it as an integer.
        if (HasMember(json, "default")) {
            section.defaultKeyword = StringField(json, "default", at);
            CheckDefault(section, at);
        }
    }
    if (HasMember(json, "ends_chain"))
        section.endsChain = BoolField(json, "ends_chain", at);
    return section;
}

// The display text goes out as "text" for every layout but watermarks, which write it as "name".
// Each text is converted with the item's place, so errors name the item.
Json ItemToJson(L layout, const CapItem& item, const std::string& place) {
    Json out = {{"keyword", item.keyword}};
    std::string text = TextToUtf8(item.text, place);
    switch (layout) {
    case L::Option:
        out["text"] = text;
        out["id"] = item.id;
        // Members equal to the defaults that OptionItemFromJson would assume are left out.
        if (item.extra != 0)
            out["extra"] = item.extra;
        if (item.present != 1)
            out["present"] = item.present;
        break;
    case L::Paper:
        out["text"] = text;
        out["id"] = item.id;
        out["size"] = {item.width, item.length};
        // Points are written when either is non-zero; reading an absent "points" gives 0, 0.
        if (item.widthPoints != 0 || item.lengthPoints != 0)
            out["points"] = {item.widthPoints, item.lengthPoints};
        out["margins"] = item.margins;
        break;
    case L::Resolution:
        out["text"] = text;
        out["dpi"] = {item.x, item.y};
        out["extra"] = item.resolutionExtra;
        break;
    case L::Watermark:
        out["name"] = text;
        out["text"] = TextToUtf8(item.watermarkText, place);
        out["font"] = TextToUtf8(item.font, place);
        out["style"] = NamedCodeToJson(item.style, kStyles);
        out["size"] = item.size;
        out["color"] = ColorToJson(item.color);
        out["angle"] = item.angle;
        out["position"] = {item.x, item.y};
        out["frame"] = NamedCodeToJson(item.frame, kFrames);
        break;
    default:
        out["text"] = text;
        break;
    }
    return out;
}

Json SectionToJson(const CapSection& section, const std::string& place) {
    Json out = {{"name", section.name}};
    // "kind" is written only when it differs from the name's layout, which reading starts from.
    if (section.layout != KnownLayout(section.name))
        out["kind"] = LayoutToName(section.layout);
    // A range always writes its three limits; other sections write "default" only when they have
    // one.
    if (section.layout == L::Range) {
        out["min"] = section.minimum;
        out["max"] = section.maximum;
        out["default"] = section.defaultValue;
    } else if (section.defaultKeyword) {
        out["default"] = *section.defaultKeyword;
    }
    // An empty item list is left out, as reading treats a missing "items" as empty.
    if (!section.items.empty()) {
        Json items = Json::array();
        for (size_t i = 0; i < section.items.size(); ++i)
            items.push_back(
                ItemToJson(section.layout, section.items[i], IndexPlace(place, "items", i)));
        out["items"] = items;
    }
    // "ends_chain" appears only when true.
    if (section.endsChain)
        out["ends_chain"] = true;
    return out;
}

} // namespace

CapModel CapModelFromJson(const Json& source) {
    // Sections keep their source order; an empty array gives an empty model.
    RequireObject(source, "", {"sections"});
    const Json& sections = RequireArray(source, "sections", "");
    CapModel model;
    std::set<std::string> seen;
    for (size_t i = 0; i < sections.size(); ++i) {
        std::string place = IndexPlace("", "sections", i);
        CapSection section = SectionFromJson(sections[i], place);
        std::string folded;
        // Names are folded to lower case byte by byte, so "PaperSize" after "papersize" is a
        // duplicate.
        for (char c : section.name)
            folded += static_cast<char>(tolower(static_cast<unsigned char>(c)));
        if (!seen.insert(folded).second)
            throw PlaceError(place,
                             "a section named \"" + section.name +
                                 "\" comes earlier (names are compared without regard to case)");
        model.sections.push_back(std::move(section));
    }
    return model;
}

// Each section's place is its index, so a text that cannot be converted is named by section and
// item.
Json CapModelToJson(const CapModel& model) {
    Json sections = Json::array();
    for (size_t i = 0; i < model.sections.size(); ++i)
        sections.push_back(SectionToJson(model.sections[i], IndexPlace("", "sections", i)));
    return Json{{"sections", sections}};
}

} // namespace vpdc
