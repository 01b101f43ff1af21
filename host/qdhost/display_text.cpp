/*
 * Makes outside text printable on a terminal: control characters become '?' before conversion to
 * UTF-8, and raw bytes outside printable ASCII become hex escapes.
 */
#include "display_text.h"

#include <qd/platform.h>

namespace qdhost {

std::string PrintableText(const std::u16string& text) {
    std::u16string shown = text;
    for (char16_t& c : shown)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            c = u'?';
    return qd::ToUtf8(shown);
}

std::string PrintableAnsi(const std::string& text) {
    return PrintableText(qd::FromAnsi(text));
}

std::string EscapedBytes(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string shown;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            shown += "\\x";
            // For byte 0x1B (27), 27 >> 4 = 1 and 27 & 15 = 11 give "\x1B".
            shown += digits[c >> 4];
            shown += digits[c & 15];
        }
    }
    return shown;
}

} // namespace qdhost
