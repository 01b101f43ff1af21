/*
 * Turns --custom-size values and user-size --set fields into writes on a DocSettings record. Its
 * 16-bit fields are reached through a table of field names and byte offsets. CustomSizeAssignments
 * parses a size, checks its range and makes three field assignments. ApplyUserSizes sets those
 * assignments through SettingsFields, fills in each given dimension's other unit and checks
 * long-paper widths. Decimals are parsed and printed as integers counted in their last place, 0.1
 * mm or 0.01 inch.
 */
#include "user_paper.h"

#include "host_error.h"

#include <common/devmode_handler.h>
#include <common/unit_conversions.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

namespace qdhost {
namespace {

// A width or a length of a user size: its field in 0.1 mm and its field in 0.01 inch.
struct Dimension {
    const char* tenthMm;
    size_t tenthMmAt;
    const char* hundredthInch;
    size_t hundredthInchAt;
};

struct UserSize {
    const char* unit;
    Dimension width;
    Dimension length;
};

// Turns each field's name into a string, used to match assignments, and takes its byte offset in
// DocSettings, used by Read and Write.
#define QD_DIMENSION(mm, inch)                                                                     \
    { #mm, offsetof(DocSettings, mm), #inch, offsetof(DocSettings, inch) }

// The document's user size comes first, then the output's; CustomSizeAssignments writes only the
// first.
const UserSize kUserSizes[] = {
    {"UserPaper_Unit", QD_DIMENSION(UserPaper_Width, UserPaper_WidthInch),
     QD_DIMENSION(UserPaper_Length, UserPaper_LengthInch)},
    {"OutUserPaper_Unit", QD_DIMENSION(OutUserPaper_Width, OutUserPaper_WidthInch),
     QD_DIMENSION(OutUserPaper_Length, OutUserPaper_LengthInch)},
};

#undef QD_DIMENSION

int16_t Read(const DocSettings& record, size_t at) {
    int16_t value;
    // Copies the two bytes at the offset out as a 16-bit value.
    std::memcpy(&value, reinterpret_cast<const BYTE*>(&record) + at, sizeof value);
    return value;
}

void Write(DocSettings& record, size_t at, int32_t value) {
    auto stored = static_cast<int16_t>(value);
    std::memcpy(reinterpret_cast<BYTE*>(&record) + at, &stored, sizeof stored);
}

bool Given(const std::vector<FieldAssignment>& assignments, const char* field) {
    return std::any_of(assignments.begin(), assignments.end(),
                       [&](const FieldAssignment& given) { return given.field == field; });
}

// The dimension's other unit, converted from the one given; whether one was.
bool CompleteDimension(const std::vector<FieldAssignment>& assignments, const Dimension& dimension,
                       DocSettings& record) {
    bool tenthMm = Given(assignments, dimension.tenthMm);
    bool hundredthInch = Given(assignments, dimension.hundredthInch);
    // Giving both units for one dimension is refused before anything is converted.
    if (tenthMm && hundredthInch)
        throw UsageError(std::string(dimension.tenthMm) + " and " + dimension.hundredthInch +
                         " give one size in two units: give one of them");
    // Only the given unit's field is read, holding the value Set stored, and the other unit's
    // field is overwritten from it.
    if (tenthMm)
        Write(record, dimension.hundredthInchAt,
              TenthMmToHundredthInch(Read(record, dimension.tenthMmAt)));
    if (hundredthInch)
        Write(record, dimension.tenthMmAt,
              HundredthInchToTenthMm(Read(record, dimension.hundredthInchAt)));
    return tenthMm || hundredthInch;
}

// A number with at most `decimals` places ("150", "5.9") in units of its last place; none
// for anything else.
std::optional<int32_t> ParseDecimal(const std::string& text, int decimals) {
    int32_t value = 0;
    int places = -1;
    for (char c : text) {
        if (c == '.' && places < 0) {
            places = 0;
            continue;
        }
        // A digit beyond `decimals` places, any other character or a second dot ends the parse.
        // Checking value against 100000 before multiplying keeps value * 10 + 9 within int32_t.
        if (c < '0' || c > '9' || places == decimals || value > 100000)
            return std::nullopt;
        value = value * 10 + (c - '0');
        // places stays -1 until the dot, then counts the digits after it.
        places += places >= 0;
    }
    // Empty text, a leading dot and a trailing dot all fail; "150xmm" leaves an empty length,
    // which fails here.
    if (text.empty() || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    // Pads short fractions to `decimals` places: with 1, "150" gives 1500 and "5.9" gives 59; with
    // 2, "6" gives 600.
    for (int place = std::max(places, 0); place < decimals; ++place)
        value *= 10;
    return value;
}

// A number in units of its last of `decimals` places, without trailing zeros ("90", "3.55").
std::string Decimal(int32_t value, int decimals) {
    int32_t scale = decimals == 2 ? 100 : 10;
    std::string text = std::to_string(value / scale);
    // Adding scale keeps the fraction's leading zeros. 827 at 2 places gives "8" and "127" minus
    // its first digit, "27", so "8.27". 2100 at 1 place gives "0", which is dropped, leaving
    // "210".
    std::string places = std::to_string(scale + value % scale).substr(1);
    while (!places.empty() && places.back() == '0')
        places.pop_back();
    return places.empty() ? text : text + "." + places;
}

// A size in 0.1 mm in both units: "210 mm (8.27 in)".
std::string BothUnits(int32_t tenthMm) {
    return Decimal(tenthMm, 1) + " mm (" + Decimal(TenthMmToHundredthInch(tenthMm), 2) + " in)";
}

struct Unit {
    const char* suffix;
    const char* keyword; // of the unit field
    int decimals;
    bool inches;
};

const Unit kUnits[] = {{"mm", "UserPaper_MM", 1, false}, {"in", "UserPaper_Inch", 2, true}};

std::string LimitsText(ValueRange tenthMm, const Unit& unit) {
    ValueRange shown = unit.inches ? HundredthInchRange(tenthMm) : tenthMm;
    return Decimal(shown.minimum, unit.decimals) + " to " + Decimal(shown.maximum, unit.decimals) +
           " " + unit.suffix;
}

void CheckCustomSize(const std::string& given, const Unit& unit, int32_t width, int32_t length,
                     const CapabilityFile& capabilities) {
    std::optional<ValueRange> widths = capabilities.Range("Paper_Width");
    std::optional<ValueRange> lengths = capabilities.Range("Paper_Length");
    if (!widths || !lengths)
        return; // the fields' own ranges apply
    // Limits are compared in the unit the user gave; an inch size is checked against the
    // inward-rounded inch range and is not converted first.
    ValueRange w = unit.inches ? HundredthInchRange(*widths) : *widths;
    ValueRange l = unit.inches ? HundredthInchRange(*lengths) : *lengths;
    if (width < w.minimum || width > w.maximum || length < l.minimum || length > l.maximum)
        throw UsageError("--custom-size takes widths of " + LimitsText(*widths, unit) +
                         " and lengths of " + LimitsText(*lengths, unit) + ", not " + given);
}

} // namespace

bool IsUserSizeField(const std::string& field) {
    for (const UserSize& size : kUserSizes)
        for (const char* name : {size.unit, size.width.tenthMm, size.width.hundredthInch,
                                 size.length.tenthMm, size.length.hundredthInch})
            if (field == name)
                return true;
    return false;
}

std::vector<FieldAssignment> CustomSizeAssignments(const std::string& given,
                                                   const CapabilityFile& capabilities) {
    for (const Unit& unit : kUnits) {
        std::string suffix = unit.suffix;
        // The suffix must be shorter than the value, so a bare "mm" or "in" matches no unit.
        if (given.size() <= suffix.size() || !given.ends_with(suffix))
            continue;
        std::string size = given.substr(0, given.size() - suffix.size());
        // Without an x, `by` is npos: the whole text is tried as the width, the length is missing
        // and the usage error follows.
        size_t by = size.find('x');
        std::optional<int32_t> width = ParseDecimal(size.substr(0, by), unit.decimals);
        std::optional<int32_t> length = by == std::string::npos
                                            ? std::nullopt
                                            : ParseDecimal(size.substr(by + 1), unit.decimals);
        // A parse failure leaves the loop for the usage error; the suffix has already chosen this
        // unit, so the other unit is not tried.
        if (!width || !length)
            break;
        CheckCustomSize(given, unit, *width, *length, capabilities);
        const Dimension& w = kUserSizes[0].width;
        const Dimension& l = kUserSizes[0].length;
        // For example, "150x200mm" gives UserPaper_Unit = UserPaper_MM, UserPaper_Width = 1500 and
        // UserPaper_Length = 2000; ApplyUserSizes fills the inch fields later.
        return {{kUserSizes[0].unit, unit.keyword},
                {unit.inches ? w.hundredthInch : w.tenthMm, std::to_string(*width)},
                {unit.inches ? l.hundredthInch : l.tenthMm, std::to_string(*length)}};
    }
    throw UsageError("--custom-size takes WIDTHxLENGTH in mm or in (150x200mm, 6x9in), not \"" +
                     given + "\"");
}

void ApplyUserSizes(const std::vector<FieldAssignment>& assignments, const SettingsFields& fields,
                    DocSettings& record) {
    // Every assignment is set first, so the conversions below read the values just stored.
    for (const FieldAssignment& assignment : assignments)
        fields.Set(assignment.field, assignment.value, record);
    for (const UserSize& size : kUserSizes) {
        bool width = CompleteDimension(assignments, size.width, record);
        bool length = CompleteDimension(assignments, size.length, record);
        if (!width && !length)
            continue;
        // Both values are read in 0.1 mm after completion, so the check holds whichever unit was
        // given. A size that gives only a width or only a length is checked against the record's
        // other dimension.
        int32_t w = Read(record, size.width.tenthMmAt), l = Read(record, size.length.tenthMmAt);
        if (l > kLongPaperLength && (w < kLongPaperMinWidth || w > kLongPaperMaxWidth))
            throw UsageError("a user-defined paper longer than " + BothUnits(kLongPaperLength) +
                             " is " + BothUnits(kLongPaperMinWidth) + " to " +
                             BothUnits(kLongPaperMaxWidth) + " wide, not " + BothUnits(w));
    }
}

ValueRange HundredthInchRange(ValueRange tenthMm) {
    // The minimum rounds up and the maximum rounds down, so every inch value in the range falls
    // within the mm limits.
    return {TenthMmToHundredthInchUp(tenthMm.minimum), TenthMmToHundredthInchDown(tenthMm.maximum)};
}

} // namespace qdhost
