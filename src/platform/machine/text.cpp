// UTF-8/UTF-16 conversion and the case folding of Windows names.
#include <qd/platform.h>

namespace qd {

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    // The input's length is a lower bound on the bytes written.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both units are
            // consumed.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner becomes U+FFFD, written as three bytes.
            c = 0xFFFD;
        }
        // The code point's range chooses one to four bytes: below 0x80, 0x800, 0x10000, or above.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        char32_t c = 0xFFFD;
        size_t extra = 0;
        char32_t min = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F, extra = 1, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, extra = 2, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07, extra = 3, min = 0x10000;
        } else {
            // A stray continuation byte or a lead of 0xF8 and up leaves c as U+FFFD and consumes
            // just that byte.
            extra = 0;
        }
        size_t j = 1;
        for (; j <= extra; ++j) {
            if (i + j >= text.size() || (static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80)
                break;
            c = (c << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        }
        // A truncated sequence consumes the lead and its good continuation bytes, leaving the bad
        // byte for the next round. An overlong form like C0 80 (c = 0 < 0x80), a surrogate, or a
        // value above 0x10FFFF becomes U+FFFD.
        if (j <= extra || (extra && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))) {
            c = 0xFFFD;
            i += j;
        } else {
            i += extra + 1;
        }
        // Code points above 0xFFFF are split into a surrogate pair, the reverse of ToUtf8.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

char16_t FoldCase(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return c - 32;
    // Latin-1 à–þ map to 0xC0–0xDE, but ÷ (0xF7) has no capital and is skipped. Other code units
    // are returned unchanged.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    // ÿ's capital Ÿ lies outside Latin-1.
    if (c == 0xFF)
        return 0x178;
    return c;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

} // namespace qd
