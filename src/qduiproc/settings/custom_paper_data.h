// "CustomPaperData", the printer data value that holds up to ten custom papers of the
// printer (REG_BINARY, 682 bytes). No part of the system writes it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

inline constexpr int kMaxCustomPapers = 10;
inline constexpr size_t kCustomPaperNameChars = 20;

#pragma pack(push, 1)
struct CustomPaperEntry {
    WCHAR name[kCustomPaperNameChars]; // zero-terminated when shorter than the field
    int32_t width;                     // 0.001 mm
    int32_t length;
    int32_t left;   // left edge of the printable area (the left margin)
    int32_t top;    // top edge of the printable area (the top margin)
    int32_t right;  // right edge of the printable area, from the sheet's left edge
    int32_t bottom; // bottom edge of the printable area, from the sheet's top edge
    int16_t id;     // 512..522
    uint8_t unused[2];
};

struct CustomPaperData {
    int16_t count; // 0..10
    CustomPaperEntry papers[kMaxCustomPapers];
};
#pragma pack(pop)

static_assert(sizeof(CustomPaperEntry) == 68);
static_assert(offsetof(CustomPaperEntry, width) == 40);
static_assert(offsetof(CustomPaperEntry, id) == 64);
static_assert(sizeof(CustomPaperData) == 682);
static_assert(offsetof(CustomPaperData, papers) == 2);

// Reads the value of the printer into `data`, which is zeroed first; FALSE when it cannot
// be read (missing, or larger than the record).
BOOL ReadCustomPaperData(HANDLE printer, CustomPaperData* data);
// The number of papers the record holds, its count kept within 0..10.
int CustomPaperCount(const CustomPaperData* data);
// The paper's name, read no further than its field, always terminated.
void CustomPaperName(const CustomPaperEntry& paper, WCHAR (&name)[kCustomPaperNameChars + 1]);
