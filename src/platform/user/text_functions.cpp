// Character functions and wsprintfW. wsprintfW writes at most 1024 characters with its
// terminating zero, as on Windows; it knows %c %C %d %i %u %x %X %s %S %% with the flags -, 0
// and #, a width, a precision and the size prefixes h, l and I64 (%s is a wide text, %S and
// %hs narrow ones).
#include "clipboard.h"
#include "text_case.h"

#include <windows.h>

#include <cstdarg>
#include <string>

namespace qd::user {

// Subtracting 32 maps ASCII and Latin-1 lower-case letters onto upper case, for example 0xE9 to
// 0xC9. 0xF7 is skipped, and 0xDF and 0xFF lie outside the range, so they come back unchanged.
char16_t UpperChar(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 32);
    return c;
}

char16_t LowerChar(char16_t c) {
    // This is the mirror of UpperChar: the Latin-1 range stops at 0xDE, and 0xD7 is skipped.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 32);
    return c;
}

// A function-local static, so one string is shared by every caller and made on first use.
std::u16string& ClipboardText() {
    static std::u16string text;
    return text;
}

namespace {

// The limit counts the terminating zero, so at most 1023 characters are written before it.
constexpr size_t kMostCharacters = 1024;

struct Spec {
    bool left = false, zero = false, alternate = false;
    int width = 0;
    // -1 means no precision was given. A lone "." sets it to 0.
    int precision = -1;
    bool wideSize = true; // %s and %c default to wide characters in wsprintfW
    bool longLong = false;
    char16_t type = 0;
};

// Zero fill applies only to numbers and goes after a leading minus, so -42 with "%06d" becomes
// "-00042". The - flag wins over 0, and a body already as wide as the width is copied unpadded.
void Pad(std::u16string& out, const std::u16string& body, const Spec& spec) {
    size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    if (body.size() >= width) {
        out += body;
        return;
    }
    size_t fill = width - body.size();
    if (spec.left) {
        out += body;
        out.append(fill, u' ');
    } else if (spec.zero && spec.type != u's' && spec.type != u'S' && spec.type != u'c' &&
               spec.type != u'C') {
        size_t sign = !body.empty() && body[0] == u'-' ? 1 : 0;
        out += body.substr(0, sign);
        out.append(fill, u'0');
        out += body.substr(sign);
    } else {
        out.append(fill, u' ');
        out += body;
    }
}

// Digits are built from the least significant end. The do-while makes a value of zero print "0".
// Precision pads the digits before the "0x" prefix and the sign are added, so "%#.4x" of 255 gives
// "0x00ff".
std::u16string Number(unsigned long long magnitude, bool negative, const Spec& spec) {
    int base = (spec.type == u'x' || spec.type == u'X') ? 16 : 10;
    const char* digits = spec.type == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string text;
    do {
        text.insert(text.begin(), static_cast<char16_t>(digits[magnitude % base]));
        magnitude /= base;
    } while (magnitude);
    if (spec.precision > static_cast<int>(text.size()))
        text.insert(0, static_cast<size_t>(spec.precision) - text.size(), u'0');
    if (base == 16 && spec.alternate)
        text.insert(0, spec.type == u'X' ? u"0X" : u"0x");
    if (negative)
        text.insert(text.begin(), u'-');
    return text;
}

// Without I64, an int is read; h and l change nothing here. A negative signed value is widened
// before 0ULL minus it, so INT_MIN gives magnitude 2147483648 without overflow. For %u, -1 is read
// as 4294967295.
std::u16string Integer(const Spec& spec, va_list& args) {
    bool isSigned = spec.type == u'd' || spec.type == u'i';
    if (spec.longLong) {
        long long value = va_arg(args, long long);
        return isSigned ? Number(value < 0 ? 0ULL - value : value, value < 0, spec)
                        : Number(static_cast<unsigned long long>(value), false, spec);
    }
    int value = va_arg(args, int);
    if (isSigned)
        return Number(value < 0 ? 0ULL - static_cast<long long>(value) : value, value < 0, spec);
    return Number(static_cast<unsigned>(value), false, spec);
}

std::u16string Text(const Spec& spec, va_list& args) {
    // %s is wide unless h is given, and %S is the opposite, so "%hS" is read as wide. Narrow text
    // is widened byte by byte with no code page. A null pointer prints "(null)", and precision
    // cuts the text to that many characters.
    bool wide = spec.type == u's' ? spec.wideSize : !spec.wideSize;
    std::u16string text;
    if (wide) {
        auto* value = va_arg(args, const char16_t*);
        text = value ? value : u"(null)";
    } else {
        auto* value = va_arg(args, const char*);
        for (const char* p = value ? value : "(null)"; *p; ++p)
            text += static_cast<char16_t>(static_cast<unsigned char>(*p));
    }
    if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
        text.resize(static_cast<size_t>(spec.precision));
    return text;
}

// Reads a conversion after its '%'; answers the position after it.
const char16_t* ReadSpec(const char16_t* p, Spec& spec) {
    for (;; ++p) {
        if (*p == u'-')
            spec.left = true;
        else if (*p == u'0')
            spec.zero = true;
        else if (*p == u'#')
            spec.alternate = true;
        else
            break;
    }
    for (; *p >= u'0' && *p <= u'9'; ++p)
        spec.width = spec.width * 10 + (*p - u'0');
    if (*p == u'.') {
        spec.precision = 0;
        for (++p; *p >= u'0' && *p <= u'9'; ++p)
            spec.precision = spec.precision * 10 + (*p - u'0');
    }
    // l is consumed without effect, because int and wide text are already the defaults.
    if (*p == u'h') {
        spec.wideSize = false;
        ++p;
    } else if (*p == u'l') {
        ++p;
    } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
        spec.longLong = true;
        p += 3;
    }
    spec.type = *p;
    // At the end of the format, the type is 0 and the position does not advance, so the caller's
    // loop stops there.
    return *p ? p + 1 : p;
}

} // namespace
} // namespace qd::user

using namespace qd::user;

extern "C" {

// Stops on the terminating zero instead of passing it. CharPrevW likewise never goes before start.
LPWSTR WINAPI CharNextW(LPCWSTR text) {
    if (!text)
        return nullptr;
    return const_cast<LPWSTR>(*text ? text + 1 : text);
}

LPWSTR WINAPI CharPrevW(LPCWSTR start, LPCWSTR current) {
    return const_cast<LPWSTR>(current > start ? current - 1 : start);
}

LPWSTR WINAPI CharUpperW(LPWSTR text) {
    // A pointer value with zero high bits carries a single character in its low word. That
    // character is converted and returned in the same form.
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(
            UpperChar(static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(text)))));
    for (LPWSTR p = text; *p; ++p)
        *p = UpperChar(*p);
    return text;
}

LPWSTR WINAPI CharLowerW(LPWSTR text) {
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(
            LowerChar(static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(text)))));
    for (LPWSTR p = text; *p; ++p)
        *p = LowerChar(*p);
    return text;
}

// Arguments are read from a va_copy. Collection stops once 1024 characters exist, and the result
// is then cut to 1023 plus a terminating zero, so the buffer must hold 1024. The answer is the
// count without the zero.
int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args) {
    if (!buffer || !format)
        return 0;
    std::u16string out;
    va_list copy;
    va_copy(copy, args);
    for (const char16_t* p = format; *p && out.size() < kMostCharacters;) {
        if (*p != u'%') {
            out += *p++;
            continue;
        }
        Spec spec;
        p = ReadSpec(p + 1, spec);
        switch (spec.type) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
            Pad(out, Integer(spec, copy), spec);
            break;
        case u's':
        case u'S':
            Pad(out, Text(spec, copy), spec);
            break;
        case u'c':
        case u'C':
            Pad(out, std::u16string(1, static_cast<char16_t>(va_arg(copy, int))), spec);
            break;
        // A lone % at the end of the format prints nothing.
        case 0:
            break;
        default:
            // "%%" prints one "%". Any unknown type character, including "*", is printed as
            // itself, and no argument is consumed for it.
            out += spec.type;
        }
    }
    va_end(copy);
    if (out.size() > kMostCharacters - 1)
        out.resize(kMostCharacters - 1);
    std::copy(out.begin(), out.end(), buffer);
    buffer[out.size()] = 0;
    return static_cast<int>(out.size());
}

int WINAPIV wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    int count = wvsprintfW(buffer, format, args);
    va_end(args);
    return count;
}

} // extern "C"
