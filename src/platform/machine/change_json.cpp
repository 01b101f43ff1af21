// Snapshot texts with the place where they are no JSON, and journal changes in the writers' flat
// form taken apart without the general parser.
#include "change_json.h"

#include <optional>
#include <string>

namespace qd::machine {
namespace {

// A text member's or key's characters from `at` (just past the opening quote) to the
// closing quote, past which `at` moves; none when the text has escapes, control characters
// or bytes beyond ASCII, which the general parser then checks.
std::optional<std::string_view> PlainText(std::string_view text, size_t& at) {
    size_t start = at;
    for (; at < text.size() && text[at] != '"'; ++at) {
        auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 || c >= 0x80 || c == '\\')
            return std::nullopt;
    }
    if (at == text.size())
        return std::nullopt;
    return text.substr(start, at++ - start);
}

// A whole number of at most 19 digits, without leading zeros, so that it fits 64 bits.
std::optional<uint64_t> WholeNumber(std::string_view text, size_t& at) {
    size_t start = at;
    uint64_t number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = number * 10 + static_cast<uint64_t>(text[at] - '0');
    size_t digits = at - start;
    if (digits == 0 || digits > 19 || (digits > 1 && text[start] == '0'))
        return std::nullopt;
    return number;
}

// One member: "key":"text" or "key":number.
bool PutMember(std::string_view text, size_t& at, nlohmann::json& object) {
    if (at >= text.size() || text[at++] != '"')
        return false;
    std::optional<std::string_view> key = PlainText(text, at);
    if (!key || at >= text.size() || text[at++] != ':' || object.contains(*key))
        return false;
    if (at < text.size() && text[at] == '"') {
        std::optional<std::string_view> value = PlainText(text, ++at);
        if (!value)
            return false;
        object[std::string(*key)] = std::string(*value);
        return true;
    }
    std::optional<uint64_t> number = WholeNumber(text, at);
    if (!number)
        return false;
    object[std::string(*key)] = *number;
    return true;
}

std::optional<nlohmann::json> FlatObject(std::string_view text) {
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    nlohmann::json object = nlohmann::json::object();
    size_t at = 1, end = text.size() - 1;
    while (at < end) {
        if (!PutMember(text.substr(0, end), at, object) || (at < end && text[at++] != ','))
            return std::nullopt;
        if (at == end && text[at - 1] == ',')
            return std::nullopt;
    }
    return object;
}

} // namespace

nlohmann::json ParseSnapshotText(std::string_view text, std::string& wrong) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_discarded())
        return json;
    try {
        [[maybe_unused]] auto reparsed = nlohmann::json::parse(text);
        wrong = "is not valid JSON";
    } catch (const nlohmann::json::parse_error& error) {
        wrong = "is not valid JSON (at byte " + std::to_string(error.byte) + ")";
    }
    return json;
}

nlohmann::json ParseChangeText(std::string_view text) {
    if (std::optional<nlohmann::json> flat = FlatObject(text))
        return *std::move(flat);
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace qd::machine
