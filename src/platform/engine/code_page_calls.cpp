// The engine's view of the machine's code pages: the ANSI code page (and its OEM partner)
// and conversions between it and UTF-16, through the same tables as the kernel's calls. The
// output is not terminated and never holds half of a double-byte character.
#include <machine/code_page_text.h>
#include <winddi.h>

#include <algorithm>
#include <cstring>

using namespace qd::machine;

namespace {

const CodePageTable& AnsiTable() {
    return *CodePageTableFor(AnsiCodePage());
}

} // namespace

extern "C" {

VOID APIENTRY EngGetCurrentCodePage(PUSHORT OemCodePage, PUSHORT AnsiCodePageOut) {
    UINT ansi = AnsiCodePage();
    if (AnsiCodePageOut)
        *AnsiCodePageOut = static_cast<USHORT>(ansi);
    if (OemCodePage)
        *OemCodePage = static_cast<USHORT>(OemCodePageFor(ansi));
}

VOID APIENTRY EngMultiByteToUnicodeN(LPWSTR UnicodeString, ULONG MaxBytesInUnicodeString,
                                     PULONG BytesInUnicodeString, PCHAR MultiByteString,
                                     ULONG BytesInMultiByteString) {
    std::u16string text;
    if (MultiByteString)
        DecodeBytes(AnsiTable(), std::string_view(MultiByteString, BytesInMultiByteString), false,
                    text);
    size_t chars = UnicodeString ? std::min<size_t>(text.size(), MaxBytesInUnicodeString / 2) : 0;
    if (chars)
        std::memcpy(UnicodeString, text.data(), chars * sizeof(WCHAR));
    if (BytesInUnicodeString)
        *BytesInUnicodeString = static_cast<ULONG>(chars * sizeof(WCHAR));
}

VOID APIENTRY EngUnicodeToMultiByteN(PCHAR MultiByteString, ULONG MaxBytesInMultiByteString,
                                     PULONG BytesInMultiByteString, PWSTR UnicodeString,
                                     ULONG BytesInUnicodeString) {
    const CodePageTable& table = AnsiTable();
    std::string fallback = DefaultCharacter(table, nullptr);
    ULONG written = 0;
    size_t chars = UnicodeString && MultiByteString ? BytesInUnicodeString / sizeof(WCHAR) : 0;
    for (size_t i = 0; i < chars; ++i) {
        std::string bytes;
        bool usedDefault = false;
        EncodeText(table, std::u16string_view(UnicodeString + i, 1), fallback, usedDefault, bytes);
        if (written + bytes.size() > MaxBytesInMultiByteString)
            break;
        std::memcpy(MultiByteString + written, bytes.data(), bytes.size());
        written += static_cast<ULONG>(bytes.size());
    }
    if (BytesInMultiByteString)
        *BytesInMultiByteString = written;
}

} // extern "C"
