// Journal changes in the writers' flat form taken apart without the general parser, others
// read by their shape.
#include "change_json.h"

#include <optional>
#include <string>

namespace qd::machine {
namespace {

// A text member's or key's characters from `at` (just past the opening quote) to the
// closing quote, past which `at` moves, with the escaped backslashes and quotes of key paths
// and names taken as what they stand for; none when the text has other escapes, control
// characters or bytes beyond ASCII, which the general parser then checks.
std::optional<std::string> PlainText(std::string_view text, size_t& at) {
    std::string plain;
    for (; at < text.size() && text[at] != '"'; ++at) {
        auto c = static_cast<unsigned char>(text[at]);
        if (c == '\\' && at + 1 < text.size() && (text[at + 1] == '\\' || text[at + 1] == '"'))
            c = static_cast<unsigned char>(text[++at]);
        else if (c < 0x20 || c >= 0x80 || c == '\\')
            return std::nullopt;
        plain += static_cast<char>(c);
    }
    if (at == text.size())
        return std::nullopt;
    ++at;
    return plain;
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

// One member: "key":"text" or "key":number, kept when the shape knows it.
bool PutMember(std::string_view text, size_t& at, const JsonShape& shape, nlohmann::json& object) {
    if (at >= text.size() || text[at++] != '"')
        return false;
    std::optional<std::string> key = PlainText(text, at);
    if (!key || at >= text.size() || text[at++] != ':' || object.contains(*key))
        return false;
    bool known = false;
    shape.Member(*key, known);
    if (at < text.size() && text[at] == '"') {
        std::optional<std::string> value = PlainText(text, ++at);
        if (!value)
            return false;
        if (known)
            object[*key] = *std::move(value);
        return true;
    }
    std::optional<uint64_t> number = WholeNumber(text, at);
    if (!number)
        return false;
    if (known)
        object[*key] = *number;
    return true;
}

std::optional<nlohmann::json> FlatObject(std::string_view text, const JsonShape& shape) {
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    nlohmann::json object = nlohmann::json::object();
    size_t at = 1, end = text.size() - 1;
    while (at < end) {
        if (!PutMember(text.substr(0, end), at, shape, object) || (at < end && text[at++] != ','))
            return std::nullopt;
        if (at == end && text[at - 1] == ',')
            return std::nullopt;
    }
    return object;
}

} // namespace

nlohmann::json ParseChangeText(std::string_view text, const JsonShape& shape, size_t mostDepth) {
    if (std::optional<nlohmann::json> flat = FlatObject(text, shape))
        return *std::move(flat);
    nlohmann::json kept;
    size_t byte = 0;
    if (ReadShapedJson(text, shape, mostDepth, kept, nullptr, byte) != JsonRead::kRead)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return kept;
}

} // namespace qd::machine
