// The keywords and ids of the built-in option tables that the capability file fills. Some
// tables take only their display names from the file, by position (the i-th text names the
// i-th row, keywords and ids stay built in); the others are replaced by the file's items,
// which carry keyword and id themselves.
#pragma once

#include <cstdint>
#include <span>

namespace qd {

// Room of an option row's display name, without the terminator.
constexpr uint32_t kOptionNameChars = 31;

struct OptionRowSpec {
    const char* keyword;
    int32_t id;
};

struct OptionTableSpec {
    const char* section;
    bool namesByPosition; // true: the file gives names only, row by row
    std::span<const OptionRowSpec> rows;
};

std::span<const OptionTableSpec> OptionTableSpecs();
const OptionTableSpec* FindOptionTableSpec(const char* section);

} // namespace qd
