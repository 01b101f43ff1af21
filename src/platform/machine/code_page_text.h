// Texts through a code page's tables, with Windows' treatment of bytes that name no character
// and of characters the code page lacks; shared by the kernel's conversion calls and the
// engine's.
#pragma once

#include "code_page_tables.h"

#include <string>
#include <string_view>

namespace qd::machine {

inline bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Decodes bytes of a table's code page; false when a byte sequence names no character and
// the caller asked for an error then (strict), else such a sequence becomes the table's
// Unicode default character.
bool DecodeBytes(const CodePageTable& table, std::string_view in, bool strict, std::u16string& out);

// Encodes UTF-16 into a table's code page; characters it lacks become `fallback`, and
// usedDefault is set then.
void EncodeText(const CodePageTable& table, std::u16string_view in, std::string_view fallback,
                bool& usedDefault, std::string& out);

// The default character to use: the caller's (one character, two bytes for a lead byte)
// or the code page's.
std::string DefaultCharacter(const CodePageTable& table, const char* given);

} // namespace qd::machine
