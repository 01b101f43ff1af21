// The string calls of kernel and user: lengths, copies, comparisons, case and character
// steps. Comparisons are ordinal (by code unit, after case folding for the i forms); the
// ANSI forms work on the ANSI code page, double-byte characters included.
#include <machine/code_page_tables.h>

#include <qd/platform.h>

#include <locale.h>
#include <wctype.h>

#include <cstring>

using namespace qd::machine;

namespace {

// The locale is built once, on first use, and shared by every later case mapping; when "C.UTF-8"
// cannot be made, the plain "C" locale is used instead.
locale_t UnicodeLocale() {
    static locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}

// Maps through towupper_l in the shared locale; a result above 0xFFFF cannot fit one UTF-16 unit,
// so the character is then kept unchanged.
char16_t Upper(char16_t c) {
    wint_t u = towupper_l(c, UnicodeLocale());
    return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

char16_t Lower(char16_t c) {
    wint_t l = towlower_l(c, UnicodeLocale());
    return l <= 0xFFFF ? static_cast<char16_t>(l) : c;
}

// Folds any difference to -1, 0 or 1, e.g. a length difference of 5 - 3 = 2 gives 1.
int Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// The first differing code unit decides; when one string is a prefix of the other the shorter
// sorts first, e.g. "AB" against "abc" with ignoreCase matches over two units, then 2 - 3 gives
// -1.
int Compare(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Both sides fold to upper case, so '_' (0x5F) sorts after every ASCII letter, since those
        // fold to 0x41 to 0x5A.
        char16_t x = ignoreCase ? Upper(a[i]) : a[i];
        char16_t y = ignoreCase ? Upper(b[i]) : b[i];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

// Null strings sort before every other string, as Windows answers.
template <typename Char>
int CompareNullable(const Char* a, const Char* b, int (*compare)(const Char*, const Char*)) {
    // When either pointer is null, two nulls compare equal, else the null one sorts first: -1 when
    // a is null, 1 when only b is.
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    return compare(a, b);
}

// Maps each single-byte character of an ANSI string in place; double-byte characters and
// characters whose mapping is not a single byte stay.
void MapAnsi(LPSTR text, size_t length, char16_t (*map)(char16_t)) {
    // CP_ACP resolves to the table of the process's current ANSI code page.
    const CodePageTable* table = CodePageTableFor(CP_ACP);
    for (size_t i = 0; i < length; ++i) {
        auto b = static_cast<BYTE>(text[i]);
        // A lead byte and the trail byte after it are skipped together, so a trail byte that
        // happens to equal an ASCII letter is not case-mapped.
        if (table->IsLeadByte(b)) {
            ++i;
            continue;
        }
        uint16_t mapped;
        // The byte is decoded to UTF-16, mapped and encoded back; it is replaced only when the
        // result is one byte (mapped <= 0xFF), so a character whose mapped form needs two bytes
        // keeps its original byte.
        if (table->Encode(map(table->Decode(b)), mapped) && mapped <= 0xFF)
            text[i] = static_cast<char>(mapped);
    }
}

// Each code unit is mapped on its own, without looking at its neighbours.
template <typename Char> void MapWide(Char* text, size_t length, char16_t (*map)(char16_t)) {
    for (size_t i = 0; i < length; ++i)
        text[i] = map(text[i]);
}

// CharUpper and CharLower take either one character in the low word or a string.
template <typename Char, typename Map> Char* MapCharOrString(Char* arg, Map mapString) {
    // IS_INTRESOURCE holds when the pointer's value fits the low word; that character is mapped as
    // a one-element string and handed back in the low word of the result.
    if (IS_INTRESOURCE(arg)) {
        Char c = static_cast<Char>(reinterpret_cast<ULONG_PTR>(arg));
        mapString(&c, 1);
        // Going through the unsigned type of Char keeps a byte above 0x7F from sign-extending, so
        // byte 0xE9 comes back as the value 0xE9.
        return reinterpret_cast<Char*>(
            static_cast<ULONG_PTR>(static_cast<std::make_unsigned_t<Char>>(c)));
    }
    // Otherwise the string is mapped in place up to its terminating zero and the same pointer
    // returned.
    mapString(arg, std::char_traits<Char>::length(arg));
    return arg;
}

// Copies at most max - 1 characters and then writes a zero whenever max > 0, e.g. max 4 with
// "hello" gives "hel" and a zero; a null pointer gives null, and max <= 0 writes nothing.
template <typename Char> Char* CopyBounded(Char* dst, const Char* src, int max) {
    if (!dst || !src)
        return nullptr;
    if (max <= 0)
        return dst;
    int i = 0;
    for (; i < max - 1 && src[i]; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

} // namespace

extern "C" {

// A null string counts as length 0 rather than being read.
int WINAPI lstrlenW(LPCWSTR text) {
    return text ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0;
}
int WINAPI lstrlenA(LPCSTR text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

LPWSTR WINAPI lstrcpyW(LPWSTR dst, LPCWSTR src) {
    if (!dst || !src)
        return nullptr;
    // The copy includes the terminator (length + 1 units), and memmove accepts overlapping source
    // and destination.
    std::memmove(dst, src, (lstrlenW(src) + 1) * sizeof(WCHAR));
    return dst;
}
LPSTR WINAPI lstrcpyA(LPSTR dst, LPCSTR src) {
    if (!dst || !src)
        return nullptr;
    std::memmove(dst, src, std::strlen(src) + 1);
    return dst;
}

LPWSTR WINAPI lstrcpynW(LPWSTR dst, LPCWSTR src, int max) {
    return CopyBounded(dst, src, max);
}
LPSTR WINAPI lstrcpynA(LPSTR dst, LPCSTR src, int max) {
    return CopyBounded(dst, src, max);
}

LPWSTR WINAPI lstrcatW(LPWSTR dst, LPCWSTR src) {
    if (!dst || !src)
        return nullptr;
    // Copying onto dst's terminator appends src; dst must already hold a terminated string.
    lstrcpyW(dst + lstrlenW(dst), src);
    return dst;
}
LPSTR WINAPI lstrcatA(LPSTR dst, LPCSTR src) {
    if (!dst || !src)
        return nullptr;
    lstrcpyA(dst + std::strlen(dst), src);
    return dst;
}

int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b) {
    return CompareNullable<WCHAR>(a, b, [](LPCWSTR x, LPCWSTR y) { return Compare(x, y, false); });
}
int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    return CompareNullable<WCHAR>(a, b, [](LPCWSTR x, LPCWSTR y) { return Compare(x, y, true); });
}
int WINAPI lstrcmpA(LPCSTR a, LPCSTR b) {
    // Both strings are converted with qd::FromAnsi before the ordinal comparison, so the order
    // follows the decoded UTF-16 units, not the raw bytes.
    return CompareNullable<CHAR>(
        a, b, [](LPCSTR x, LPCSTR y) { return Compare(qd::FromAnsi(x), qd::FromAnsi(y), false); });
}
int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) {
    return CompareNullable<CHAR>(
        a, b, [](LPCSTR x, LPCSTR y) { return Compare(qd::FromAnsi(x), qd::FromAnsi(y), true); });
}

LPWSTR WINAPI CharUpperW(LPWSTR text) {
    return MapCharOrString(text, [](LPWSTR s, size_t n) { MapWide(s, n, Upper); });
}
LPWSTR WINAPI CharLowerW(LPWSTR text) {
    return MapCharOrString(text, [](LPWSTR s, size_t n) { MapWide(s, n, Lower); });
}
LPSTR WINAPI CharUpperA(LPSTR text) {
    return MapCharOrString(text, [](LPSTR s, size_t n) { MapAnsi(s, n, Upper); });
}
LPSTR WINAPI CharLowerA(LPSTR text) {
    return MapCharOrString(text, [](LPSTR s, size_t n) { MapAnsi(s, n, Lower); });
}

// Maps exactly length units, zeros included, without stopping at a terminator; returns length, or
// 0 for a null buffer.
DWORD WINAPI CharUpperBuffW(LPWSTR text, DWORD length) {
    if (text)
        MapWide(text, length, Upper);
    return text ? length : 0;
}
DWORD WINAPI CharLowerBuffW(LPWSTR text, DWORD length) {
    if (text)
        MapWide(text, length, Lower);
    return text ? length : 0;
}

LPWSTR WINAPI CharNextW(LPCWSTR text) {
    // At the terminator the pointer stays put, so repeated calls never pass the end of the string.
    return const_cast<LPWSTR>(*text ? text + 1 : text);
}

LPWSTR WINAPI CharPrevW(LPCWSTR start, LPCWSTR current) {
    // Never steps before start; at start the result is start itself.
    return const_cast<LPWSTR>(current > start ? current - 1 : start);
}

LPSTR WINAPI CharNextExA(WORD codePage, LPCSTR text, DWORD) {
    if (!*text)
        return const_cast<LPSTR>(text);
    bool lead = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(*text));
    // A lead byte followed by the terminator moves one byte only, so the walk never skips the
    // terminating zero.
    return const_cast<LPSTR>(lead && text[1] ? text + 2 : text + 1);
}

LPSTR WINAPI CharNextA(LPCSTR text) {
    return CharNextExA(CP_ACP, text, 0);
}

// Double-byte text cannot be stepped backward byte by byte, so the walk goes forward from start,
// keeping the last character start before current and stopping early at a terminator; with current
// equal to start the loop never runs and start is returned.
LPSTR WINAPI CharPrevExA(WORD codePage, LPCSTR start, LPCSTR current, DWORD) {
    LPCSTR previous = start;
    for (LPCSTR p = start; p < current && *p;) {
        previous = p;
        p = CharNextExA(codePage, p, 0);
    }
    return const_cast<LPSTR>(previous);
}

LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current) {
    return CharPrevExA(CP_ACP, start, current, 0);
}

} // extern "C"
