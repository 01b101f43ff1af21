// Code-page calls: GetACP and its kin, lead bytes, and the conversions between the code
// pages and UTF-16 with Windows' answers for sizes, small buffers and default characters.
#include <machine/code_page_text.h>

#include <qd/platform.h>

#include <cstring>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::machine;

namespace {

// A unit from D800 to DBFF followed by one from DC00 to DFFF is a pair, and both are skipped
// together. Any other unit that IsSurrogate accepts makes the text invalid. For example, D83D DE00
// passes, while DE00 D83D fails at its first unit.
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
    // Capacity 0 is a size query, so out may be null and is not touched.
    if (capacity == 0)
        return static_cast<int>(text.size());
    // When the text does not fit, nothing is copied, so the caller's buffer keeps its old
    // contents.
    if (text.size() > static_cast<size_t>(capacity)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // No terminator is added. When the input was counted with its NUL (length -1), the text
    // already ends with one.
    std::memcpy(out, text.data(), text.size() * sizeof(Char));
    return static_cast<int>(text.size());
}

} // namespace

extern "C" {

UINT WINAPI GetACP(void) {
    return AnsiCodePage();
}

UINT WINAPI GetOEMCP(void) {
    // The OEM code page is derived from the ANSI one, so the two always change together.
    return OemCodePageFor(AnsiCodePage());
}

BOOL WINAPI IsValidCodePage(UINT codePage) {
    // UTF-8 is checked apart because these calls never look it up as a table, as GetCPInfo and the
    // conversions below show.
    return codePage == CP_UTF8 || IsConvertibleCodePage(codePage);
}

BOOL WINAPI GetCPInfo(UINT codePage, LPCPINFO info) {
    if (!info)
        return Fail(ERROR_INVALID_PARAMETER);
    // UTF-8 has no table, so its info is built by hand. It gets no lead-byte ranges (zeroed), up
    // to 4 bytes per character and '?' as the default character.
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
    // The call rejects null input, a zero length, a negative capacity, a positive capacity with no
    // buffer, and an output buffer that starts at the input. A negative length is allowed and
    // means NUL-terminated.
    if (!multiByte || cbMultiByte == 0 || cchWide < 0 || (cchWide > 0 && !wide) ||
        (wide && static_cast<const void*>(wide) == static_cast<const void*>(multiByte)))
        return Fail(ERROR_INVALID_PARAMETER);
    // A negative length counts the terminator. "ab" with -1 gives 3 bytes, so the output holds a
    // NUL and 3 is returned.
    std::string_view in(multiByte, cbMultiByte < 0 ? std::strlen(multiByte) + 1
                                                   : static_cast<size_t>(cbMultiByte));
    bool strict = flags & MB_ERR_INVALID_CHARS;
    std::u16string out;
    if (codePage == CP_UTF8) {
        if (flags & ~MB_ERR_INVALID_CHARS)
            return Fail(ERROR_INVALID_FLAGS);
        out = qd::ToUtf16(in);
        // Strict mode re-encodes the result and needs it to reproduce the input byte for byte; any
        // difference fails the whole call.
        if (strict && qd::ToUtf8(out) != in)
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
    } else {
        const CodePageTable* table = CodePageTableFor(codePage);
        if (!table)
            return Fail(ERROR_INVALID_PARAMETER);
        // Table code pages accept only these four flags. MB_PRECOMPOSED and MB_COMPOSITE exclude
        // each other.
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
    // These are the same checks as MultiByteToWideChar, made on the wide side.
    if (!wide || cchWide == 0 || cbMultiByte < 0 || (cbMultiByte > 0 && !multiByte) ||
        (multiByte && static_cast<const void*>(wide) == static_cast<const void*>(multiByte)))
        return Fail(ERROR_INVALID_PARAMETER);
    // A negative count includes the terminating NUL unit, as in MultiByteToWideChar.
    std::u16string_view in(wide, cchWide < 0 ? std::char_traits<char16_t>::length(wide) + 1
                                             : static_cast<size_t>(cchWide));
    std::string out;
    if (codePage == CP_UTF8) {
        // For UTF-8, a default character or a used-default flag is an invalid parameter even when
        // the text would convert cleanly.
        if (defaultChar || usedDefaultChar)
            return Fail(ERROR_INVALID_PARAMETER);
        if (flags & ~WC_ERR_INVALID_CHARS)
            return Fail(ERROR_INVALID_FLAGS);
        // The strict check runs before converting, so a lone surrogate fails the call instead of
        // being converted.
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
        // The replacement comes from DefaultCharacter, given the caller's defaultChar, which may
        // be null. The flag is written only when the caller passed a place for it.
        EncodeText(*table, in, DefaultCharacter(*table, defaultChar), usedDefault, out);
        if (usedDefaultChar)
            *usedDefaultChar = usedDefault;
    }
    return Deliver(out, multiByte, cbMultiByte);
}

} // extern "C"
