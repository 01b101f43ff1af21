/*
 * Converts strictly between UTF-8 and UTF-16 and rejects malformed input as a whole, returning
 * nullopt instead of substituting characters.
 */
#include "utf.h"

#include <cstdint>

namespace vpdc {
namespace {

// The length of the UTF-8 sequence that `lead` starts and the bits it carries; 0 when
// `lead` cannot start one.
int SequenceLength(unsigned char lead, uint32_t* bits) {
    // For example, lead 0xE2 gives length 3 with bits 0x02. A continuation byte (10xxxxxx) or a
    // byte from 0xF8 upward gives 0.
    if (lead < 0x80) {
        *bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        *bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        *bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        *bits = lead & 0x07;
        return 4;
    }
    return 0;
}

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Traced for U+00E9: 0xE9 >> 6 is 3, giving 0xC3, and 0xE9 & 0x3F is 0x29, giving 0xA9.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::optional<std::u16string> Utf16FromUtf8(std::string_view text) {
    // Holds the smallest code point for each sequence length, used to reject overlong forms: C0 80
    // decodes to 0, which is below 0x80.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        uint32_t c = 0;
        int length = SequenceLength(static_cast<unsigned char>(text[i]), &c);
        // Rejects a sequence that would run past the end of the text.
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = c << 6 | (next & 0x3F);
        }
        // Leads from F4 upward can decode past 0x10FFFF, and three-byte forms can hit the
        // surrogate range; both are refused.
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        if (c >= 0x10000) {
            // Traced for U+1F600: 0xF600 >> 10 is 0x3D, giving 0xD83D, and 0xF600 & 0x3FF is
            // 0x200, giving 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

std::optional<std::string> Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        // A high surrogate directly followed by a low one is combined. A lone surrogate of either
        // kind ends the conversion with nullopt.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return std::nullopt;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace vpdc
