// DEVMODE blocks. The ANSI DEVMODE is the wide one with its two 32-character names in 8-bit
// text: the device name, the fields up to dmCollate, the form name, then the rest.
#include "devmodes.h"

#include <qd/platform.h>

#include <cstring>
#include <string>

namespace qd::spooler {
namespace {

// A name field takes 64 bytes in the wide layout and 32 in the ANSI one. Fields after the device
// name therefore sit 32 bytes earlier in ANSI, and fields after the form name sit 64 bytes earlier
// (166 - 102).
constexpr size_t kNameChars = 32;
constexpr size_t kWideMiddle = 64, kAnsiMiddle = 32; // dmSpecVersion
constexpr size_t kMiddleSize = 38;                   // dmSpecVersion .. dmCollate
constexpr size_t kWideForm = 102, kAnsiForm = 70;    // dmFormName
constexpr size_t kWideTail = 166, kAnsiTail = 102;   // dmLogPixels
// kMinimum is the first byte past dmFields; kAnsiMinimum is that same reach moved 32 bytes earlier
// for the ANSI layout.
constexpr size_t kMinimum = offsetof(DEVMODEW, dmFields) + sizeof(DWORD);
constexpr size_t kAnsiMinimum = kAnsiMiddle + (kMinimum - kWideMiddle);

static_assert(offsetof(DEVMODEW, dmSpecVersion) == kWideMiddle);
static_assert(offsetof(DEVMODEW, dmFormName) == kWideForm);
static_assert(offsetof(DEVMODEW, dmLogPixels) == kWideTail);

WORD ReadWord(const BYTE* p) {
    WORD value;
    std::memcpy(&value, p, 2);
    return value;
}

void WriteWord(BYTE* p, WORD value) {
    std::memcpy(p, &value, 2);
}

// Whether a DEVMODE of this dmSize has a shape the spooler can keep and convert: it reaches
// at least dmFields, and holds either no form name or the whole of it.
bool WellFormed(size_t size, size_t minimum, size_t form, size_t tail) {
    // A size that ends inside the form name is refused. For example, a wide dmSize of 120 falls
    // between 102 and 166.
    return size >= minimum && (size <= form || size >= tail);
}

// Stops at the first zero within the 32 characters and keeps at most 31 ANSI bytes, so the field
// always ends in a zero byte.
void NarrowName(const BYTE* wide, BYTE* ansi) {
    std::u16string name(kNameChars, u'\0');
    std::memcpy(name.data(), wide, kNameChars * 2);
    name.resize(std::char_traits<char16_t>::length(name.c_str()));
    std::string text = ToAnsi(name).substr(0, kNameChars - 1);
    std::memset(ansi, 0, kNameChars);
    std::memcpy(ansi, text.data(), text.size());
}

void WidenName(const BYTE* ansi, BYTE* wide) {
    std::string text(reinterpret_cast<const char*>(ansi), kNameChars);
    text.resize(std::strlen(text.c_str()));
    std::u16string name = FromAnsi(text).substr(0, kNameChars - 1);
    std::memset(wide, 0, kNameChars * 2);
    std::memcpy(wide, name.data(), name.size() * 2);
}

} // namespace

bool DevmodeBlock(const DEVMODEW* devmode, std::vector<BYTE>& block) {
    if (!devmode || !WellFormed(devmode->dmSize, kMinimum, kWideForm, kWideTail))
        return false;
    auto* bytes = reinterpret_cast<const BYTE*>(devmode);
    // Takes the driver's private bytes too, which follow the public part directly.
    block.assign(bytes, bytes + devmode->dmSize + devmode->dmDriverExtra);
    return true;
}

bool IsDevmodeBlock(const std::vector<BYTE>& block) {
    if (block.size() < kMinimum)
        return false;
    auto* devmode = reinterpret_cast<const DEVMODEW*>(block.data());
    // The length must equal dmSize + dmDriverExtra exactly, so a block read back cut short or
    // padded is rejected.
    return WellFormed(devmode->dmSize, kMinimum, kWideForm, kWideTail) &&
           block.size() == size_t{devmode->dmSize} + devmode->dmDriverExtra;
}

std::vector<BYTE> DevmodeToAnsi(const std::vector<BYTE>& wide) {
    if (!IsDevmodeBlock(wide))
        return {};
    size_t size = ReadWord(wide.data() + offsetof(DEVMODEW, dmSize));
    size_t extra = wide.size() - size;
    // Drops 32 bytes for the device name, and another 32 when the form name is present. For
    // example, a wide size of 220 gives 156, and a size of 100 (no form name) gives 68.
    size_t ansiSize = size - kNameChars - (size > kWideForm ? kNameChars : 0);
    std::vector<BYTE> ansi(ansiSize + extra);
    NarrowName(wide.data(), ansi.data());
    std::memcpy(ansi.data() + kAnsiMiddle, wide.data() + kWideMiddle,
                std::min(kMiddleSize, size - kWideMiddle));
    if (size > kWideForm) {
        NarrowName(wide.data() + kWideForm, ansi.data() + kAnsiForm);
        std::memcpy(ansi.data() + kAnsiTail, wide.data() + kWideTail, size - kWideTail);
    }
    // The driver's bytes follow the smaller ANSI public part.
    std::memcpy(ansi.data() + ansiSize, wide.data() + size, extra);
    // dmSize lies 4 bytes past dmSpecVersion in both layouts. It is rewritten to the ANSI size,
    // while dmDriverExtra came across unchanged with the middle fields.
    WriteWord(ansi.data() + kAnsiMiddle + 4, static_cast<WORD>(ansiSize));
    return ansi;
}

bool DevmodeFromAnsi(const BYTE* ansi, std::vector<BYTE>& wide) {
    if (!ansi)
        return false;
    // In the ANSI layout, dmSize is read 4 bytes and dmDriverExtra 6 bytes past dmSpecVersion.
    size_t size = ReadWord(ansi + kAnsiMiddle + 4);
    size_t extra = ReadWord(ansi + kAnsiMiddle + 6);
    if (!WellFormed(size, kAnsiMinimum, kAnsiForm, kAnsiTail))
        return false;
    // Reverses the narrowing: an ANSI size of 156 with a form name gives 220, and 68 without one
    // gives 100.
    size_t wideSize = size + kNameChars + (size > kAnsiForm ? kNameChars : 0);
    wide.assign(wideSize + extra, 0);
    WidenName(ansi, wide.data());
    std::memcpy(wide.data() + kWideMiddle, ansi + kAnsiMiddle,
                std::min(kMiddleSize, size - kAnsiMiddle));
    if (size > kAnsiForm) {
        WidenName(ansi + kAnsiForm, wide.data() + kWideForm);
        std::memcpy(wide.data() + kWideTail, ansi + kAnsiTail, size - kAnsiTail);
    }
    std::memcpy(wide.data() + wideSize, ansi + size, extra);
    // Only dmSize changes; dmDriverExtra was copied unchanged.
    WriteWord(wide.data() + offsetof(DEVMODEW, dmSize), static_cast<WORD>(wideSize));
    return true;
}

} // namespace qd::spooler
