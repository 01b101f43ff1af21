/*
 * Reads typed values out of a parsed JSON source. Each check throws PlaceError with a dotted place
 * such as sections[3].items[0].text, which names where the bad value lies. Callers build the place
 * with MemberPlace and IndexPlace as they descend, then pass it to the Field functions, which
 * check the member's type and then its range or content.
 */
#include "json_fields.h"

#include "source_error.h"
#include "utf.h"

#include <algorithm>

namespace vpdc {

Json ParseSource(const std::string& file, const std::string& text) {
    try {
        // The last two arguments keep parse errors as exceptions and let comments be skipped.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Library messages start with a bracketed identifier. The text after "] " is kept, or the
        // whole message when that mark is absent.
        size_t cut = what.find("] ");
        throw SourceError(file, "", cut == std::string::npos ? what : what.substr(cut + 2));
    }
}

// Example: place "sections[3]", member "items" and index 2 give "sections[3].items[2]"; an empty
// place gives "items[2]".
std::string IndexPlace(const std::string& place, const char* member, size_t index) {
    return MemberPlace(place, member) + "[" + std::to_string(index) + "]";
}

std::string MemberPlace(const std::string& place, const char* member) {
    return place.empty() ? member : place + "." + member;
}

bool HasMember(const Json& object, const char* member) {
    return object.contains(member);
}

// Only rejects members that are not listed. A listed member may still be absent, and the Field
// functions report that.
void RequireObject(const Json& value, const std::string& place,
                   std::initializer_list<const char*> members) {
    if (!value.is_object())
        throw PlaceError(place, "must be an object");
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool known = std::any_of(members.begin(), members.end(),
                                 [&](const char* m) { return it.key() == m; });
        if (!known)
            throw PlaceError(place, "unknown member \"" + it.key() + "\"");
    }
}

const Json& RequireArray(const Json& object, const char* member, const std::string& place) {
    if (!object.contains(member))
        throw PlaceError(place, std::string("missing member \"") + member + "\"");
    const Json& value = object.at(member);
    if (!value.is_array())
        throw PlaceError(MemberPlace(place, member), "must be an array");
    return value;
}

int64_t IntegerValue(const Json& value, int64_t minimum, int64_t maximum,
                     const std::string& place) {
    if (!value.is_number_integer())
        throw PlaceError(place, "must be an integer");
    // Unsigned values above INT64_MAX are clamped to it before the range check.
    int64_t number =
        value.is_number_unsigned()
            ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
            : value.get<int64_t>();
    // Example: 300 checked against 0..255 throws "must lie in 0..255, not 300".
    if (number < minimum || number > maximum)
        throw PlaceError(place, "must lie in " + std::to_string(minimum) + ".." +
                                    std::to_string(maximum) + ", not " + std::to_string(number));
    return number;
}

int64_t IntegerField(const Json& object, const char* member, int64_t minimum, int64_t maximum,
                     const std::string& place) {
    if (!object.contains(member))
        throw PlaceError(place, std::string("missing member \"") + member + "\"");
    return IntegerValue(object.at(member), minimum, maximum, MemberPlace(place, member));
}

std::string StringField(const Json& object, const char* member, const std::string& place) {
    if (!object.contains(member))
        throw PlaceError(place, std::string("missing member \"") + member + "\"");
    const Json& value = object.at(member);
    if (!value.is_string())
        throw PlaceError(MemberPlace(place, member), "must be a string");
    return value.get<std::string>();
}

bool BoolField(const Json& object, const char* member, const std::string& place) {
    const Json& value = object.at(member);
    if (!value.is_boolean())
        throw PlaceError(MemberPlace(place, member), "must be true or false");
    return value.get<bool>();
}

void CheckKeyword(const std::string& keyword, size_t most, const std::string& place) {
    if (keyword.empty())
        throw PlaceError(place, "must not be empty");
    if (keyword.size() > most)
        throw PlaceError(place, "\"" + keyword + "\" is longer than " + std::to_string(most) +
                                    " characters");
    // Rejects blanks, control characters, DEL and any byte outside ASCII. Where char is signed
    // such bytes are negative, so they are at most ' '; where it is unsigned they are above '~'.
    for (char c : keyword)
        if (c <= ' ' || c > '~')
            throw PlaceError(place,
                             "\"" + keyword +
                                 "\" may hold printable ASCII characters without blanks only");
}

std::string KeywordField(const Json& object, const char* member, size_t most,
                         const std::string& place) {
    std::string keyword = StringField(object, member, place);
    CheckKeyword(keyword, most, MemberPlace(place, member));
    return keyword;
}

std::u16string TextField(const Json& object, const char* member, const std::string& place) {
    std::string text = StringField(object, member, place);
    // The conversion yields no value for malformed UTF-8.
    std::optional<std::u16string> wide = Utf16FromUtf8(text);
    if (!wide)
        throw PlaceError(MemberPlace(place, member), "is not valid UTF-8");
    // Well-formed UTF-8 can encode U+0000, so a zero character is checked for separately after the
    // conversion.
    if (wide->find(u'\0') != std::u16string::npos)
        throw PlaceError(MemberPlace(place, member), "must not hold a zero character");
    return *wide;
}

// Converts a display text back to UTF-8, and throws when Utf8FromUtf16 yields no value.
std::string TextToUtf8(const std::u16string& text, const std::string& place) {
    std::optional<std::string> narrow = Utf8FromUtf16(text);
    if (!narrow)
        throw PlaceError(place, "holds an unpaired UTF-16 surrogate");
    return *narrow;
}

} // namespace vpdc
