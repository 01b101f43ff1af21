/*
 * Checks a capability model against what the program's readers of the file can hold.
 * CheckReaderLimits walks the sections in order and rejects any section beyond the count the
 * readers visit, or behind a section that ends the chain. For each section, LimitsOf picks an item
 * count and a text field by the section's name. CheckSection then checks the item count, the
 * display texts, the message numbers and the narrowed values. Every failure throws PlaceError,
 * naming the section by its index and its name.
 */
#include "reader_limits.h"

#include "json_fields.h"
#include "reader_numbers.h"
#include "source_error.h"

#include "common/cap_reader.h"
#include "common/cap_table_rooms.h"
#include "common/doc_settings.h"
#include "common/message_tables.h"
#include "common/option_table_rows.h"
#include "common/page_title.h"
#include "common/paper_table.h"
#include "common/text_table_rows.h"
#include "common/watermark_record.h"

#include <limits>

namespace vpdc {
namespace {

// A field that a display text is copied into: its characters without the terminator.
struct TextField {
    // The characters the field holds, with the terminator excluded.
    size_t chars;
    const char* what;
};

// Example: a 64-byte field holds 32 char16_t units, one of them the terminator, which leaves 31
// characters.
constexpr size_t FieldChars(size_t bytes) {
    return bytes / sizeof(char16_t) - 1;
}

constexpr TextField kPageTitle = {qd::kPageTitleChars - 1, "a page title"};
constexpr TextField kTextRow = {qd::kTextRowChars, "a text-table row"};
constexpr TextField kMessage = {qd::kMessageChars, "a message"};
constexpr TextField kOptionName = {qd::kOptionNameChars, "an option name"};
constexpr TextField kPaperName = {kPaperNameChars - 1, "a paper name"};
constexpr TextField kProfileName = {FieldChars(sizeof(ProfileNameBlock::Name)),
                                    "a colour profile name"};
constexpr TextField kWatermarkName = {FieldChars(sizeof(WatermarkRecord::Name)),
                                      "a watermark name"};
constexpr TextField kWatermarkText = {FieldChars(sizeof(WatermarkRecord::Text)),
                                      "a watermark text"};
constexpr TextField kFontFace = {FieldChars(sizeof(WatermarkRecord::FontFace)), "a font face"};

// Marks a section whose item count is not bounded here.
constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();
// A resolution's position is kept in 8 bits.
constexpr size_t kResolutionItems =
    size_t{std::numeric_limits<decltype(DocSettings::ResolutionIndex)>::max()} + 1;

// The most items the readers take of a section, and the field of its display texts (none
// when no reader copies them).
struct SectionLimits {
    const char* section;
    // The most items allowed; a higher count fails.
    size_t items;
    // The field that each item's display text must fit. nullptr skips the text check.
    const TextField* text;
};

// Sections not named in this table fall through to the table specs that LimitsOf searches next.
constexpr SectionLimits kSectionLimits[] = {
    {"PaperSize", kPaperTableRows - 1, &kPaperName},
    {"OutPaperSize", kOutPaperTableRows - 1, &kPaperName},
    {"InTray", kTrayTableRows - 1, &kOptionName},
    {"PaperType", kMediaTableRows - 1, &kOptionName},
    {"OutTray", kOutTrayTableRows - 1, &kOptionName},
    {"Fold", kFoldTableRows - 1, &kOptionName},
    {"DeviceOption", kDeviceOptionTableRows - 1, &kOptionName},
    {"OpMemory", kMemoryOptionRoom, &kOptionName},
    {"OpHDD", kEnablingOptionRoom, &kOptionName},
    {"OpDuplex", kEnablingOptionRoom, &kOptionName},
    {"PrnModel", kInstalledOptionRoom, &kOptionName},
    {"OpInTray", kInstalledOptionRoom, &kOptionName},
    {"OpOutTray", kInstalledOptionRoom, &kOptionName},
    {"OpPunchKit", kInstalledOptionRoom, &kOptionName},
    {"OpMailBinKit", kInstalledOptionRoom, &kOptionName},
    {"OpSaddleKit", kInstalledOptionRoom, &kOptionName},
    {"OpPunchHole", kPunchHoleItems, nullptr},
    {"WM_Font", kWatermarkFontRows - 1, &kFontFace},
    {"WaterMark", kWatermarkItems, &kWatermarkName},
    {"Resolution", kResolutionItems, nullptr},
    {"Text_RGBProf", kAnyCount, &kProfileName},
    {"Img_RGBProf", kAnyCount, &kProfileName},
    {"Graph_RGBProf", kAnyCount, &kProfileName},
};

bool Named(const CapSection& section, const char* name) {
    return qd::CapNamesEqual(section.name.c_str(), name);
}

// The limits of a section by its name; the text tables and the names taken by position have
// one item for each row of their lists.
SectionLimits LimitsOf(const CapSection& section) {
    // The first match wins. This table is searched before the text, option and message table
    // specs.
    for (const SectionLimits& limits : kSectionLimits)
        if (Named(section, limits.section))
            return limits;
    for (const qd::TextTableSpec& table : qd::TextTableSpecs())
        if (Named(section, table.section))
            return {table.section, table.rows.size(), &kTextRow};
    // Only option tables that take names by position bound the count, at one item per row.
    for (const qd::OptionTableSpec& table : qd::OptionTableSpecs())
        if (table.namesByPosition && Named(section, table.section))
            return {table.section, table.rows.size(), &kOptionName};
    // Message sections have no item limit, but each of their texts must fit a message.
    for (const qd::MessageTableSpec& table : qd::kMessageTables)
        if (Named(section, table.section))
            return {table.section, kAnyCount, &kMessage};
    // A section that no table names gets no count limit and no text check.
    return {"", kAnyCount, nullptr};
}

// Only item 0 of a page-title section is a page title. Every other item keeps the section's field.
bool IsPageTitle(const CapSection& section, size_t item) {
    for (const char* page : qd::kPageTitleSections)
        if (item == 0 && Named(section, page))
            return true;
    return false;
}

// Example: a 40-character text against a 31-character field throws "40 characters, more than the
// 31 of …" followed by the field's description.
void CheckText(const std::u16string& text, const TextField& field, const std::string& place) {
    if (text.size() > field.chars)
        throw PlaceError(place, std::to_string(text.size()) + " characters, more than the " +
                                    std::to_string(field.chars) + " of " + field.what);
}

void CheckTexts(const CapSection& section, const TextField& field, const std::string& place) {
    // A watermark item carries three texts, each with its own field: the name in item.text, the
    // watermark text and the font face.
    bool watermarks = section.layout == qd::CapLayout::Watermark;
    for (size_t i = 0; i < section.items.size(); ++i) {
        const CapItem& item = section.items[i];
        std::string at = IndexPlace(place, "items", i);
        const TextField& own = IsPageTitle(section, i) ? kPageTitle : field;
        // The place names the member as it appears in the source: "name" for watermarks and "text"
        // otherwise.
        CheckText(item.text, own, MemberPlace(at, watermarks ? "name" : "text"));
        if (watermarks) {
            CheckText(item.watermarkText, kWatermarkText, MemberPlace(at, "text"));
            CheckText(item.font, kFontFace, MemberPlace(at, "font"));
        }
    }
}

void CheckSection(const CapSection& section, const std::string& place) {
    SectionLimits limits = LimitsOf(section);
    // The error points at the first dropped item. With a limit of 5 and 7 items, it names
    // items[5].
    if (section.items.size() > limits.items)
        throw PlaceError(IndexPlace(place, "items", limits.items),
                         section.name + " holds at most " + std::to_string(limits.items) +
                             " items; its readers drop the rest");
    if (limits.text)
        CheckTexts(section, *limits.text, place);
    // The message numbers and narrowed values are checked whatever limits the section got.
    CheckMessageNumbers(section, place);
    CheckNarrowedValues(section, place);
}

} // namespace

void CheckReaderLimits(const CapModel& model) {
    for (size_t i = 0; i < model.sections.size(); ++i) {
        std::string place = IndexPlace("", "sections", i);
        // Reached only when there are more sections than kMaxCapSections, and it names the first
        // section past the limit.
        if (i == qd::kMaxCapSections)
            throw PlaceError(place, "readers visit at most " + std::to_string(qd::kMaxCapSections) +
                                        " sections");
        // A section after one marked endsChain cannot be reached, because WriteCapFile points an
        // endsChain record at the file's end.
        if (i > 0 && model.sections[i - 1].endsChain)
            throw PlaceError(place, "lies behind the end of the section chain, where no "
                                    "reader finds it");
        // The place adds the section's name, as in sections[2] "PaperSize".
        CheckSection(model.sections[i], place + " \"" + model.sections[i].name + "\"");
    }
}

} // namespace vpdc
