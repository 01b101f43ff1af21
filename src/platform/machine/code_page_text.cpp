// Texts through a code page's tables, and the ANSI conversions of the platform's own use.
#include "code_page_text.h"

#include <qd/platform.h>

namespace qd::machine {

bool DecodeBytes(const CodePageTable& table, std::string_view in, bool strict,
                 std::u16string& out) {
    for (size_t i = 0; i < in.size(); ++i) {
        auto b = static_cast<BYTE>(in[i]);
        if (!table.IsLeadByte(b)) {
            out += table.Decode(b);
            continue;
        }
        // When the lead byte is the last byte there is no trail byte, so `c` stays 0 and the lone
        // lead byte counts as a sequence that names no character.
        char16_t c = i + 1 < in.size() ? table.Decode(b, static_cast<BYTE>(in[i + 1])) : 0;
        if (c == 0 && strict)
            return false;
        out += c ? c : table.unicodeDefault;
        // A trail byte below 0x40 cannot belong to the lead byte: it stands on its own.
        if (i + 1 < in.size() && (c != 0 || static_cast<BYTE>(in[i + 1]) >= 0x40))
            ++i;
    }
    return true;
}

void EncodeText(const CodePageTable& table, std::u16string_view in, std::string_view fallback,
                bool& usedDefault, std::string& out) {
    for (char16_t c : in) {
        uint16_t bytes;
        // Each surrogate half gets the fallback by itself, so a surrogate pair yields the fallback
        // twice.
        if (IsSurrogate(c) || !table.Encode(c, bytes)) {
            out += fallback;
            usedDefault = true;
        } else if (bytes > 0xFF) {
            out += static_cast<char>(bytes >> 8);
            out += static_cast<char>(bytes & 0xFF);
        } else {
            out += static_cast<char>(bytes);
        }
    }
}

std::string DefaultCharacter(const CodePageTable& table, const char* given) {
    // A null or empty string falls back to the first byte of the code page's default character.
    if (!given || !*given)
        return std::string(1, static_cast<char>(table.info.DefaultChar[0]));
    // A lead byte followed by a non-empty second byte keeps both bytes; a lead byte at the end of
    // the string keeps only itself.
    if (table.IsLeadByte(static_cast<BYTE>(given[0])) && given[1])
        return std::string(given, 2);
    return std::string(1, given[0]);
}

} // namespace qd::machine

namespace qd {

std::string ToAnsi(std::u16string_view text) {
    std::string out;
    const machine::CodePageTable* table = machine::CodePageTableFor(CP_ACP);
    bool usedDefault = false;
    machine::EncodeText(*table, text, machine::DefaultCharacter(*table, nullptr), usedDefault, out);
    return out;
}

std::u16string FromAnsi(std::string_view text) {
    std::u16string out;
    // Not strict, so undecodable bytes become the default character and the result is always true.
    machine::DecodeBytes(*machine::CodePageTableFor(CP_ACP), text, false, out);
    return out;
}

} // namespace qd
