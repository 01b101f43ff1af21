// Reading the items of one section of the capability file for the loader: the option block,
// the items in display order, their keywords and display texts, and the default item. Every
// read is bounded by the file image; an item that cannot be read ends the walk.
#pragma once

#include "fixed_table.h"

#include <common/cap_reader.h>

struct CapSection {
    qd::CapImage image;
    uint32_t offset;
    qd::CapOptionBlock block;
};

// False when the section is absent or its option block cannot be read.
bool OpenCapSection(qd::CapImage image, const char* name, CapSection* section);
// The offset of item `index`; false past the items or outside the image.
bool CapItemAt(const CapSection& section, uint32_t index, uint32_t* item);
// Whether the item's keyword equals the default item's keyword without regard to case.
bool IsDefaultCapItem(const CapSection& section, uint32_t item);
// The default item's keyword (empty when it cannot be read).
void DefaultCapKeyword(const CapSection& section, char (&keyword)[kKeywordBytes]);
// The keyword of the item, or of the string at a keyword offset, cut to the field; empty
// when it cannot be read.
void CapItemKeyword(const CapSection& section, uint32_t item, char (&keyword)[kKeywordBytes]);
// A display text at a text offset into a field of `chars` characters, cut to fit; false,
// and the field left as it was, when it cannot be read.
bool CopyCapDisplayText(qd::CapImage image, uint32_t offset, WCHAR* field, size_t chars);
template <size_t N>
bool CopyCapDisplayText(qd::CapImage image, uint32_t offset, WCHAR (&field)[N]) {
    return CopyCapDisplayText(image, offset, field, N);
}
// The display text of the item (its text offset at byte 8).
bool CapItemText(const CapSection& section, uint32_t item, WCHAR (&name)[kNameChars]);
