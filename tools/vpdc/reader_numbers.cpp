/*
 * Checks that the numbers read from a capability source's items survive the readers.
 * Message-section keywords must give distinct numbers within their table's slots. Paper, tray,
 * media and resolution values must fit the settings-record fields they are kept in. Each
 * kNarrowings row pairs a section name with a function that lists an item's values as KeptValue
 * entries, each carrying the range of its target field. CheckKept compares a value to that range
 * and throws a PlaceError at the member's place. Both public checks match sections with
 * qd::CapNamesEqual, so a section that no table or row names passes unchecked.
 */
#include "reader_numbers.h"

#include "json_fields.h"
#include "source_error.h"

#include "common/cap_reader.h"
#include "common/doc_settings.h"
#include "common/message_tables.h"

#include <limits>
#include <map>
#include <type_traits>
#include <vector>

namespace vpdc {
namespace {

// A value of an item, by its member in the source, with the field a reader keeps it in.
struct KeptValue {
    // The source member the value came from. It forms the error's place and also chooses the
    // message wording.
    std::string member;
    int64_t value;
    // Inclusive bounds of the field's element type, as std::numeric_limits gives them.
    int64_t minimum;
    int64_t maximum;
};

// remove_all_extents lets array fields such as the margins be checked element by element, against
// the range of one element. For an int16_t field the range would be -32768..32767, so 40000 would
// fail.
template <typename Field> KeptValue Kept(std::string member, int64_t value) {
    using Limits = std::numeric_limits<std::remove_all_extents_t<Field>>;
    return {std::move(member), value, Limits::min(), Limits::max()};
}

using Values = std::vector<KeptValue> (*)(const CapItem&);

// The paper's id, size and margins become the settings record's paper.
std::vector<KeptValue> PaperValues(const CapItem& item) {
    std::vector<KeptValue> values = {
        Kept<decltype(DocSettings::PaperSize)>("id", item.id),
        Kept<decltype(DocSettings::PaperWidth)>("size[0]", item.width),
        Kept<decltype(DocSettings::PaperLength)>("size[1]", item.length)};
    // One value for each margin present, each named by its index, so an error points at
    // margins[i].
    for (size_t i = 0; i < item.margins.size(); ++i)
        values.push_back(Kept<decltype(DocSettings::PaperMargins)>(
            "margins[" + std::to_string(i) + "]", item.margins[i]));
    return values;
}

// The keyword is checked through the bits qd::ResolutionBitsOfKeyword gives for it, not as text.
// CheckKept words that case as the keyword naming the number.
std::vector<KeptValue> ResolutionValues(const CapItem& item) {
    return {Kept<decltype(DocSettings::ResolutionX)>("dpi[0]", item.x),
            Kept<decltype(DocSettings::ResolutionY)>("dpi[1]", item.y),
            Kept<decltype(DocSettings::ResolutionExtra)>("extra", item.resolutionExtra),
            Kept<decltype(DocSettings::ResolutionBits)>(
                "keyword", qd::ResolutionBitsOfKeyword(item.keyword.c_str()))};
}

// Items whose id is kept in a record field of that type.
template <typename Field> std::vector<KeptValue> IdKeptAs(const CapItem& item) {
    return {Kept<Field>("id", item.id)};
}

struct Narrowing {
    const char* section;
    Values values;
};

// Sections absent from this table are not narrowed. A section name that matched several rows would
// be checked by each of them.
constexpr Narrowing kNarrowings[] = {
    {"PaperSize", PaperValues},
    {"OutPaperSize", IdKeptAs<decltype(DocSettings::OutPaperSize)>},
    {"InTray", IdKeptAs<decltype(DocSettings::InTray)>},
    {"PaperType", IdKeptAs<decltype(DocSettings::PaperType)>},
    {"Collate", IdKeptAs<decltype(DocSettings::Collate)>},
    {"OutTray", IdKeptAs<decltype(DocSettings::OutTray)>},
    {"Fold", IdKeptAs<decltype(DocSettings::Fold)>},
    {"Resolution", ResolutionValues},
};

void CheckKept(const KeptValue& kept, const std::string& place) {
    if (kept.value >= kept.minimum && kept.value <= kept.maximum)
        return;
    std::string value = std::to_string(kept.value);
    throw PlaceError(
        MemberPlace(place, kept.member.c_str()),
        (kept.member == "keyword" ? "names " + value + ", which does" : value + " does") +
            " not fit the settings record's field of " + std::to_string(kept.minimum) + ".." +
            std::to_string(kept.maximum));
}

} // namespace

void CheckMessageNumbers(const CapSection& section, const std::string& place) {
    for (const qd::MessageTableSpec& table : qd::kMessageTables) {
        if (!qd::CapNamesEqual(section.name.c_str(), table.section))
            continue;
        std::map<uint32_t, size_t> numbered;
        for (size_t i = 0; i < section.items.size(); ++i) {
            const std::string& keyword = section.items[i].keyword;
            std::string at = MemberPlace(IndexPlace(place, "items", i), "keyword");
            uint32_t number = qd::FirstNumberInText(keyword.c_str());
            // Slots are numbered from zero, so with 8 slots the numbers 0 to 7 pass and 8 fails.
            if (number >= table.slots)
                throw PlaceError(at, "\"" + keyword + "\" numbers a message past the " +
                                         std::to_string(table.slots) + " slots of " +
                                         table.section + " (0 to " +
                                         std::to_string(table.slots - 1) + ")");
            // emplace leaves the first index in place. For two items that both yield 3, the second
            // throws and names the first as items[earlier].
            auto [earlier, first] = numbered.emplace(number, i);
            if (!first)
                throw PlaceError(at, "\"" + keyword + "\" numbers message " +
                                         std::to_string(number) + " again, as items[" +
                                         std::to_string(earlier->second) +
                                         "] does; a reader keeps one text of a number");
        }
    }
}

void CheckNarrowedValues(const CapSection& section, const std::string& place) {
    for (const Narrowing& narrowing : kNarrowings) {
        if (!qd::CapNamesEqual(section.name.c_str(), narrowing.section))
            continue;
        // Every value of every item is checked, and the first one out of range throws.
        for (size_t i = 0; i < section.items.size(); ++i)
            for (const KeptValue& kept : narrowing.values(section.items[i]))
                CheckKept(kept, IndexPlace(place, "items", i));
    }
}

} // namespace vpdc
