// Conversion tables of the ANSI and OEM code pages, built from glibc's iconv, so every
// conversion is a table lookup with Windows' treatment of bytes and characters the code page
// lacks. The bytes of each character are looked up the first time it is encoded, so that a
// program that converts a few texts does not pay for the whole Basic Multilingual Plane.
#pragma once

#include <windows.h>

#include <iconv.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qd::machine {

class CodePageTable {
public:
    CodePageTable() = default;
    ~CodePageTable();
    CodePageTable(const CodePageTable&) = delete;
    CodePageTable& operator=(const CodePageTable&) = delete;

    UINT id = 0;
    CPINFO info = {};               // maximum character size, default character, lead-byte ranges
    char16_t unicodeDefault = u'?'; // what undecodable bytes become

    bool IsLeadByte(BYTE b) const;
    // The character of a single byte or of a lead byte and its trail byte; 0 when the
    // pair names none (0 itself decodes from the single byte 0).
    char16_t Decode(BYTE b) const { return single_[b]; }
    char16_t Decode(BYTE lead, BYTE trail) const;
    // The bytes of a character: one byte, or lead and trail byte in one 16-bit value with
    // the lead byte high; false when the code page lacks the character.
    bool Encode(char16_t c, uint16_t& bytes) const;

    bool Build(UINT codePage);

private:
    uint16_t Lookup(char16_t c, uint16_t decoded) const;

    std::array<char16_t, 256> single_ = {};
    std::vector<char16_t> pairs_; // (lead << 8 | trail) -> character, for double-byte pages
    struct FreeMemory {
        void operator()(uint32_t* memory) const { std::free(memory); }
    };
    std::atomic_ref<uint32_t> Encoded(char16_t c) const {
        return std::atomic_ref<uint32_t>(encoded_[c]);
    }

    // Character -> bytes (0 where the page lacks it) with kKnown once settled; until then the
    // single byte that decodes to the character, if any. Zeroed memory from the system, so
    // only the parts of the plane that are used are ever touched; read and written through
    // Encoded.
    std::unique_ptr<uint32_t[], FreeMemory> encoded_;
    iconv_t encoder_ = reinterpret_cast<iconv_t>(-1);
    mutable std::mutex encoderLock_;
};

// The table of a code page (CP_ACP, CP_OEMCP and CP_THREAD_ACP resolved), or null when the
// platform cannot convert it.
const CodePageTable* CodePageTableFor(UINT codePage);
// The OEM code page that goes with an ANSI code page.
UINT OemCodePageFor(UINT ansiCodePage);
// Whether the platform can convert this code page.
bool IsConvertibleCodePage(UINT codePage);

// The machine's ANSI code page (1252 until set): one setting for the kernel's calls and the
// engine's conversions. Setting refuses a code page the platform cannot convert.
UINT AnsiCodePage();
bool SetAnsiCodePage(UINT codePage);
void ResetAnsiCodePage();

} // namespace qd::machine
