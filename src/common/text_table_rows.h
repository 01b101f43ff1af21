// The rows of the built-in text tables: one table per page and sub-dialog, filled by
// position from the capability file's section of the same name (the i-th text of the
// section becomes the text of the i-th row). The first row of a dialog's table names the
// dialog and its text is the caption.
#pragma once

#include <cstdint>
#include <span>

namespace qd {

constexpr int32_t kNoControl = 65535;
// Room of a text-table row's text, without the terminator.
constexpr uint32_t kTextRowChars = 40;

struct TextRowSpec {
    int32_t control; // kNoControl when the row has no control
    int32_t second;  // a second control that shows the same text, else 0
    const char* keyword;
};

struct TextTableSpec {
    const char* section;
    std::span<const TextRowSpec> rows;
};

// Every text table, in the order the capability loader fills them.
std::span<const TextTableSpec> TextTableSpecs();
// The table of one section; nullptr when no text table has that section.
const TextTableSpec* FindTextTableSpec(const char* section);

} // namespace qd
