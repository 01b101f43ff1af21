// Code-page calls: GetACP and its kin, lead bytes, and the conversions between the code
// pages and UTF-16 with Windows' answers for sizes, small buffers and default characters.
#include "code_page_tables.h"
#include "machine.h"

#include <qd/platform.h>

#include <cstring>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::kernel;

namespace {

// Decodes bytes of a table's code page; false when a byte sequence names no character and
// the caller asked for an error then.
bool DecodeBytes(const CodePageTable& table, std::string_view in, bool strict,
                 std::u16string& out) {
    for (size_t i = 0; i < in.size(); ++i) {
        auto b = static_cast<BYTE>(in[i]);
        if (!table.IsLeadByte(b)) {
            out += table.Decode(b);
            continue;
        }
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

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Encodes UTF-16 into a table's code page; characters it lacks become the default
// character.
void EncodeText(const CodePageTable& table, std::u16string_view in, std::string_view fallback,
                bool& usedDefault, std::string& out) {
    for (char16_t c : in) {
        uint16_t bytes;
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

// The default character to use: the caller's (one character, two bytes for a lead byte)
// or the code page's.
std::string DefaultCharacter(const CodePageTable& table, LPCSTR given) {
    if (!given || !*given)
        return std::string(1, static_cast<char>(table.info.DefaultChar[0]));
    if (table.IsLeadByte(static_cast<BYTE>(given[0])) && given[1])
        return std::string(given, 2);
    return std::string(1, given[0]);
}

bool IsValidUtf16(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        else if (IsSurrogate(text[i]))
            return false;
    }
    return true;
}

// Hands a converted text to the caller: its size when the caller asked for the size
// (capacity 0), else the text copied when it fits, else 0 with ERROR_INSUFFICIENT_BUFFER.
template <typename Char> int Deliver(const std::basic_string<Char>& text, Char* out, int capacity) {
    if (capacity == 0)
        return static_cast<int>(text.size());
    if (text.size() > static_cast<size_t>(capacity)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(out, text.data(), text.size() * sizeof(Char));
    return static_cast<int>(text.size());
}

} // namespace

namespace qd {

std::string ToAnsi(std::u16string_view text) {
    std::string out;
    const CodePageTable* table = CodePageTableFor(CP_ACP);
    bool usedDefault = false;
    EncodeText(*table, text, DefaultCharacter(*table, nullptr), usedDefault, out);
    return out;
}

std::u16string FromAnsi(std::string_view text) {
    std::u16string out;
    DecodeBytes(*CodePageTableFor(CP_ACP), text, false, out);
    return out;
}

} // namespace qd

extern "C" {

UINT WINAPI GetACP(void) {
    return AnsiCodePage();
}

UINT WINAPI GetOEMCP(void) {
    return OemCodePageFor(AnsiCodePage());
}

BOOL WINAPI IsValidCodePage(UINT codePage) {
    return codePage == CP_UTF8 || IsConvertibleCodePage(codePage);
}

BOOL WINAPI GetCPInfo(UINT codePage, LPCPINFO info) {
    if (!info)
        return Fail(ERROR_INVALID_PARAMETER);
    if (codePage == CP_UTF8) {
        *info = {};
        info->MaxCharSize = 4;
        info->DefaultChar[0] = '?';
        return TRUE;
    }
    const CodePageTable* table = CodePageTableFor(codePage);
    if (!table)
        return Fail(ERROR_INVALID_PARAMETER);
    *info = table->info;
    return TRUE;
}

BOOL WINAPI IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
    const CodePageTable* table = CodePageTableFor(codePage);
    if (!table)
        return Fail(ERROR_INVALID_PARAMETER);
    return table->IsLeadByte(testChar);
}

BOOL WINAPI IsDBCSLeadByte(BYTE testChar) {
    return IsDBCSLeadByteEx(CP_ACP, testChar);
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int cbMultiByte,
                               LPWSTR wide, int cchWide) {
    if (!multiByte || cbMultiByte == 0 || cchWide < 0 || (cchWide > 0 && !wide) ||
        (wide && static_cast<const void*>(wide) == static_cast<const void*>(multiByte)))
        return Fail(ERROR_INVALID_PARAMETER);
    std::string_view in(multiByte, cbMultiByte < 0 ? std::strlen(multiByte) + 1
                                                   : static_cast<size_t>(cbMultiByte));
    bool strict = flags & MB_ERR_INVALID_CHARS;
    std::u16string out;
    if (codePage == CP_UTF8) {
        if (flags & ~MB_ERR_INVALID_CHARS)
            return Fail(ERROR_INVALID_FLAGS);
        out = qd::ToUtf16(in);
        if (strict && qd::ToUtf8(out) != in)
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
    } else {
        const CodePageTable* table = CodePageTableFor(codePage);
        if (!table)
            return Fail(ERROR_INVALID_PARAMETER);
        if ((flags & ~(MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS)) ||
            ((flags & MB_PRECOMPOSED) && (flags & MB_COMPOSITE)))
            return Fail(ERROR_INVALID_FLAGS);
        if (!DecodeBytes(*table, in, strict, out))
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    return Deliver(out, wide, cchWide);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int cchWide,
                               LPSTR multiByte, int cbMultiByte, LPCSTR defaultChar,
                               LPBOOL usedDefaultChar) {
    if (!wide || cchWide == 0 || cbMultiByte < 0 || (cbMultiByte > 0 && !multiByte) ||
        (multiByte && static_cast<const void*>(wide) == static_cast<const void*>(multiByte)))
        return Fail(ERROR_INVALID_PARAMETER);
    std::u16string_view in(wide, cchWide < 0 ? std::char_traits<char16_t>::length(wide) + 1
                                             : static_cast<size_t>(cchWide));
    std::string out;
    if (codePage == CP_UTF8) {
        if (defaultChar || usedDefaultChar)
            return Fail(ERROR_INVALID_PARAMETER);
        if (flags & ~WC_ERR_INVALID_CHARS)
            return Fail(ERROR_INVALID_FLAGS);
        if ((flags & WC_ERR_INVALID_CHARS) && !IsValidUtf16(in))
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
        out = qd::ToUtf8(in);
    } else {
        const CodePageTable* table = CodePageTableFor(codePage);
        if (!table)
            return Fail(ERROR_INVALID_PARAMETER);
        if (flags & ~(WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR |
                      WC_NO_BEST_FIT_CHARS))
            return Fail(ERROR_INVALID_FLAGS);
        bool usedDefault = false;
        EncodeText(*table, in, DefaultCharacter(*table, defaultChar), usedDefault, out);
        if (usedDefaultChar)
            *usedDefaultChar = usedDefault;
    }
    return Deliver(out, multiByte, cbMultiByte);
}

} // extern "C"
