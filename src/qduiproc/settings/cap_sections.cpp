/*
 * Reads one section of a capability image through the qd reader. OpenCapSection records the image,
 * the section's offset and its option block in a CapSection. The other functions take that
 * CapSection to find items by index, read their keywords and display texts, and compare an item
 * with the block's default item. OpenCapSection must succeed before the others are used, since
 * they rely on the block it reads.
 */
#include "cap_sections.h"

#include <common/message_tables.h>

#include <iterator>

bool OpenCapSection(qd::CapImage image, const char* name, CapSection* section) {
    section->image = image;
    section->offset = qd::FindCapSection(image, name);
    // An offset of 0 means the section was not found, and the option block is then not read.
    return section->offset != 0 && qd::ReadCapOptionBlock(image, section->offset, &section->block);
}

bool CapItemAt(const CapSection& section, uint32_t index, uint32_t* item) {
    return qd::CapItemOffset(section.image, section.block, index, item);
}

bool IsDefaultCapItem(const CapSection& section, uint32_t item) {
    return qd::CapSameKeyword(section.image, item, section.block.defaultItem);
}

void DefaultCapKeyword(const CapSection& section, char (&keyword)[kKeywordBytes]) {
    CapItemKeyword(section, section.block.defaultItem, keyword);
}

void CapItemKeyword(const CapSection& section, uint32_t item, char (&keyword)[kKeywordBytes]) {
    uint32_t offset = 0;
    // The keyword is emptied first, so a failed read gives an empty string rather than leftover
    // bytes.
    keyword[0] = 0;
    if (qd::ReadCapU32(section.image, item + qd::kCapItemKeyword, &offset))
        qd::CopyCapKeyword(section.image, offset, keyword, kKeywordBytes);
}

bool CopyCapDisplayText(qd::CapImage image, uint32_t offset, WCHAR* field, size_t chars) {
    WCHAR text[qd::kMessageChars + 1];
    // room is the smaller of the field and the local buffer, e.g. a 32-character field copies at
    // most 32 characters.
    size_t room = chars < std::size(text) ? chars : std::size(text);
    if (room == 0 || !qd::CopyCapText(image, offset, text, static_cast<uint32_t>(room)))
        return false;
    // Copying stops after the terminator, so the rest of the field keeps its old contents.
    for (size_t i = 0; i < room; ++i) {
        field[i] = text[i];
        if (text[i] == 0)
            break;
    }
    return true;
}

bool CapItemText(const CapSection& section, uint32_t item, WCHAR (&name)[kNameChars]) {
    uint32_t offset = 0;
    // This check keeps item + kCapItemText from wrapping past UINT32_MAX before the read.
    return item <= UINT32_MAX - qd::kCapItemText &&
           qd::ReadCapU32(section.image, item + qd::kCapItemText, &offset) &&
           CopyCapDisplayText(section.image, offset, name);
}
