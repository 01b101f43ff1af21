/*
 * Pretty-prints JSON in vpdc's layout. Format recurses through containers: when IsFlat holds, it
 * writes the value on one line with OneLine, and otherwise it writes one member per line, indented
 * two spaces deeper at each level.
 */
#include "json_format.h"

namespace vpdc {
namespace {

// A non-array counts only when it is primitive, so objects do not count. An empty array does
// count.
bool IsPlainList(const Json& value) {
    if (!value.is_array())
        return value.is_primitive();
    for (const Json& element : value)
        if (!element.is_primitive())
            return false;
    return true;
}

// Whether the value fits on one line: plain values, lists of them, and objects of those.
bool IsFlat(const Json& value) {
    if (!value.is_object())
        return IsPlainList(value);
    for (const Json& member : value)
        if (!IsPlainList(member))
            return false;
    return true;
}

std::string OneLine(const Json& value) {
    if (value.is_primitive())
        return value.dump(-1, ' ', false, Json::error_handler_t::strict);
    std::string out = value.is_object() ? "{" : "[";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : ", ";
        if (value.is_object())
            out += Json(it.key()).dump() + ": ";
        out += OneLine(*it);
        first = false;
    }
    return out + (value.is_object() ? "}" : "]");
}

std::string Format(const Json& value, const std::string& pad) {
    // Example: {"a": 1, "b": [1, 2]} is flat and stays on one line, while an object that holds
    // another object breaks into one member per line.
    if (IsFlat(value))
        return OneLine(value);
    std::string inner = pad + "  ";
    std::string out = value.is_object() ? "{\n" : "[\n";
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += inner;
        if (value.is_object())
            out += Json(it.key()).dump() + ": ";
        out += Format(*it, inner);
        out += std::next(it) == value.end() ? "\n" : ",\n";
    }
    return out + pad + (value.is_object() ? "}" : "]");
}

} // namespace

std::string FormatJson(const Json& value) {
    return Format(value, "") + "\n";
}

} // namespace vpdc
