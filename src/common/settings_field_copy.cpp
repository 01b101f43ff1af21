// The field copy of the private record: one run of bytes with the fields that stay the
// destination's left out.
#include "devmode_handler.h"

#include <cstddef>
#include <cstring>

namespace {

// A half-open range of byte offsets into DocSettings.
struct ByteRun {
    size_t begin;
    size_t end; // one past the last byte
};

// Bytes 16 to 3380, so the header before them and everything from Padding3381 on are never copied.
constexpr ByteRun kCopied = {offsetof(DocSettings, PaperSize), offsetof(DocSettings, Padding3381)};

// In ascending order, inside kCopied.
constexpr ByteRun kKept[] = {
    {offsetof(DocSettings, OverlayCreate), offsetof(DocSettings, OverlayName)},
    {offsetof(DocSettings, Ovl_Placement), offsetof(DocSettings, Watermark)},
    {offsetof(DocSettings, Reserved1122), offsetof(DocSettings, Reserved1123)},
    {offsetof(DocSettings, FontTable.DeviceFontIds), offsetof(DocSettings, FontTable.DeviceNames)},
    {offsetof(DocSettings, FontTable.NameSums), offsetof(DocSettings, ReservedFlags2863)},
    {offsetof(DocSettings, Padding2941), offsetof(DocSettings, JobOffset)},
};

// The offsets are pinned, so a layout change in DocSettings stops the build instead of copying the
// wrong bytes.
static_assert(kCopied.begin == 16 && kCopied.end == 3381);
static_assert(kKept[0].begin == 383 && kKept[0].end == 386);
static_assert(kKept[1].begin == 403 && kKept[1].end == 404);
static_assert(kKept[2].begin == 1122 && kKept[2].end == 1123);
static_assert(kKept[3].begin == 1932 && kKept[3].end == 1957);
static_assert(kKept[4].begin == 2759 && kKept[4].end == 2863);
static_assert(kKept[5].begin == 2941 && kKept[5].end == 2944);

} // namespace

void CopySettingsFields(DocSettings* destination, const DocSettings* source) {
    auto* to = reinterpret_cast<unsigned char*>(destination);
    auto* from = reinterpret_cast<const unsigned char*>(source);
    size_t at = kCopied.begin;
    // Copies the gap before each kept run, then jumps past the run. kKept must ascend and stay
    // inside kCopied, or kept.begin - at wraps. The first pass copies bytes 16 to 382 (367 bytes)
    // and sets at to 386.
    for (const ByteRun& kept : kKept) {
        std::memcpy(to + at, from + at, kept.begin - at);
        at = kept.end;
    }
    // The tail runs from 2944 to 3380, which is 437 bytes.
    std::memcpy(to + at, from + at, kCopied.end - at);
}
