// wsprintfW/A and wvsprintfW/A: the format set Windows gives them (%c %C %d %i %u %x %X
// %p %s %S with the flags "-", "#" and "0", width, precision and the size prefixes h and
// l), written into at most 1024 characters including the terminating zero. In the wide
// forms %s is a wide string and %S an ANSI one; in the ANSI forms the other way round; h
// and l choose ANSI and wide explicitly. Integers are 32 bits wide, as LONG is on Windows.
#include <qd/platform.h>

#include <windows.h>

#include <cstdarg>
#include <string>

namespace {

constexpr size_t kMaxOutput = 1023; // characters, before the terminating zero

struct FieldSpec {
    bool left = false;
    bool hexPrefix = false;
    bool zeroPad = false;
    size_t width = 0;
    int precision = -1;
    char size = 0; // 'h', 'l' or 0
    char type = 0;
};

// Each step caps the value at 100000, so a huge width or precision in the format can neither
// overflow nor ask for an endless pad.
template <typename Char> size_t ReadNumber(const Char*& p) {
    size_t value = 0;
    while (*p >= '0' && *p <= '9')
        value = std::min<size_t>(value * 10 + (*p++ - '0'), 100000);
    return value;
}

// Flags may come in any order and repeat, followed by the width, '.' and the precision, one size
// letter and the type; at the end of the format the type is 0 and p stays on the terminator, so
// the loop in Format stops there.
template <typename Char> FieldSpec ParseSpec(const Char*& p) {
    FieldSpec field;
    for (;; ++p) {
        if (*p == '-')
            field.left = true;
        else if (*p == '#')
            field.hexPrefix = true;
        else if (*p == '0')
            field.zeroPad = true;
        else
            break;
    }
    field.width = ReadNumber(p);
    // A '.' without digits gives precision 0, which is not the same as no precision (-1).
    if (*p == '.') {
        ++p;
        field.precision = static_cast<int>(ReadNumber(p));
    }
    if (*p == 'h' || *p == 'l')
        field.size = static_cast<char>(*p++);
    field.type = *p ? static_cast<char>(*p++) : 0;
    return field;
}

// Whether a %s, %S, %c or %C argument is wide, for an output of this character type.
template <typename Char> bool WideArgument(const FieldSpec& field) {
    // An explicit h or l decides; otherwise s and c take the output's own width and S and C the
    // other one, so %S in wsprintfW takes an ANSI string.
    if (field.size)
        return field.size == 'l';
    bool upper = field.type == 'S' || field.type == 'C';
    return (sizeof(Char) == 2) != upper;
}

template <typename Char> std::basic_string<Char> FromWide(std::u16string_view text) {
    if constexpr (sizeof(Char) == 2)
        return std::u16string(text);
    else
        return qd::ToAnsi(text);
}

template <typename Char> std::basic_string<Char> FromNarrow(std::string_view text) {
    if constexpr (sizeof(Char) == 2)
        return qd::FromAnsi(text);
    else
        return std::string(text);
}

template <typename Char>
void Pad(std::basic_string<Char>& out, const FieldSpec& field, std::basic_string<Char> body,
         size_t signLength = 0) {
    // A body already as wide as the field or wider is written whole: the width never cuts.
    if (body.size() >= field.width) {
        out += body;
    } else if (field.left) {
        out += body + std::basic_string<Char>(field.width - body.size(), ' ');
    } else if (field.zeroPad) {
        // The zeros go after the sign or the 0x prefix: "-5" at width 4 becomes "-005".
        body.insert(signLength, field.width - body.size(), '0');
        out += body;
    } else {
        out += std::basic_string<Char>(field.width - body.size(), ' ') + body;
    }
}

template <typename Char>
void FormatString(std::basic_string<Char>& out, const FieldSpec& field, va_list& args) {
    // Every string argument is read as a pointer, whatever its width; a null one prints "(null)".
    const void* arg = va_arg(args, const void*);
    std::basic_string<Char> text;
    if (!arg)
        text = FromNarrow<Char>("(null)");
    else if (WideArgument<Char>(field))
        text = FromWide<Char>(static_cast<const char16_t*>(arg));
    else
        text = FromNarrow<Char>(static_cast<const char*>(arg));
    // The precision cuts the text after it has been converted, so it counts output characters.
    if (field.precision >= 0 && text.size() > static_cast<size_t>(field.precision))
        text.resize(field.precision);
    // Strings and characters always pad with spaces, even with the '0' flag.
    FieldSpec padding = field;
    padding.zeroPad = false;
    Pad(out, padding, text);
}

template <typename Char>
void FormatChar(std::basic_string<Char>& out, const FieldSpec& field, va_list& args) {
    // Character arguments arrive promoted to int.
    int arg = va_arg(args, int);
    std::basic_string<Char> text;
    if (WideArgument<Char>(field))
        text = FromWide<Char>(std::u16string(1, static_cast<char16_t>(arg)));
    else
        text = FromNarrow<Char>(std::string(1, static_cast<char>(arg)));
    FieldSpec padding = field;
    padding.zeroPad = false;
    Pad(out, padding, text);
}

template <typename Char>
void FormatInteger(std::basic_string<Char>& out, const FieldSpec& field, va_list& args) {
    uint64_t magnitude;
    bool negative = false;
    unsigned base = field.type == 'x' || field.type == 'X' || field.type == 'p' ? 16 : 10;
    if (field.type == 'p') {
        magnitude = reinterpret_cast<uintptr_t>(va_arg(args, void*));
    } else if (field.type == 'd' || field.type == 'i') {
        int value = va_arg(args, int);
        // %hd keeps the low 16 bits as a signed value: 65535 prints -1.
        if (field.size == 'h')
            value = static_cast<short>(value);
        negative = value < 0;
        // Negating in 64 bits lets the magnitude of INT_MIN, 2147483648, fit.
        magnitude = negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value)) : value;
    } else {
        unsigned value = va_arg(args, unsigned);
        magnitude = field.size == 'h' ? static_cast<unsigned short>(value) : value;
    }
    const char* digits = field.type == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    std::basic_string<Char> text;
    // Zero yields no digits in this loop; the minimum below supplies them.
    for (uint64_t v = magnitude; v; v /= base)
        text.insert(text.begin(), static_cast<Char>(digits[v % base]));
    // The default minimum of 1 prints 0 as "0", precision 0 prints a zero value as nothing, and %p
    // always shows two digits per byte of a pointer.
    size_t minimum =
        field.type == 'p' ? sizeof(void*) * 2 : (field.precision >= 0 ? field.precision : 1);
    if (text.size() < minimum)
        text.insert(0, minimum - text.size(), '0');
    std::basic_string<Char> prefix;
    if (negative)
        prefix = FromNarrow<Char>("-");
    else if (field.hexPrefix && base == 16 && magnitude != 0 && field.type != 'p')
        prefix = FromNarrow<Char>(field.type == 'x' ? "0x" : "0X");
    FieldSpec padding = field;
    // With a precision the width pads with spaces: %05.2d of 7 gives "   07".
    padding.zeroPad = field.zeroPad && field.precision < 0;
    Pad(out, padding, prefix + text, prefix.size());
}

template <typename Char> std::basic_string<Char> Format(const Char* format, va_list args) {
    std::basic_string<Char> out;
    va_list walk;
    // The arguments are walked through a copy, which is ended here.
    va_copy(walk, args);
    // The loop stops once 1023 characters are out, but one field can overshoot the limit; the
    // resize below cuts it back.
    for (const Char* p = format; *p && out.size() < kMaxOutput;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        FieldSpec field = ParseSpec(p);
        switch (field.type) {
        case 's':
        case 'S':
            FormatString(out, field, walk);
            break;
        case 'c':
        case 'C':
            FormatChar(out, field, walk);
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'p':
            FormatInteger(out, field, walk);
            break;
        // A lone '%' at the end of the format writes nothing.
        case 0:
            break;
        default: // "%%" and unknown types stand for the character itself
            // p[-1] is the type character just read, so "%%" writes '%'.
            out += static_cast<Char>(p[-1]);
        }
    }
    va_end(walk);
    if (out.size() > kMaxOutput)
        out.resize(kMaxOutput);
    return out;
}

// The buffer must hold up to 1024 characters; the length returned leaves out the terminating zero.
template <typename Char> int Write(Char* buffer, const Char* format, va_list args) {
    if (!buffer || !format) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::basic_string<Char> text = Format(format, args);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return static_cast<int>(text.size());
}

} // namespace

extern "C" {

int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args) {
    return Write(buffer, format, args);
}

int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
    return Write(buffer, format, args);
}

// The variadic forms gather their arguments into a va_list and pass it on to the va_list forms.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    int length = wvsprintfW(buffer, format, args);
    va_end(args);
    return length;
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int length = wvsprintfA(buffer, format, args);
    va_end(args);
    return length;
}

} // extern "C"
