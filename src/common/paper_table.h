// A module's paper table: the papers the capability file lists (or the module's built-in
// ones), with sizes in 0.1 mm and in points and their margins. The used rows come first; the
// first row whose paper id is 0 ends them, and a full table ends after its last row.
#pragma once

#include "cap_table_rooms.h"
#include "doc_settings.h"

#include <windef.h>

#include <cstdint>

inline constexpr int kPaperNameChars = 32;
inline constexpr int kPaperKeywordBytes = 32;

struct PaperTableRow {
    WCHAR DisplayName[kPaperNameChars];
    char Keyword[kPaperKeywordBytes];
    int32_t Id;
    int32_t Width;  // 0.1 mm
    int32_t Length; // 0.1 mm
    int32_t WidthPoints;
    int32_t LengthPoints;
    int32_t Margins[4]; // left, top, right, bottom, 0.1 mm
};

struct PaperTable {
    PaperTableRow Rows[kPaperTableRows];
};

static_assert(sizeof(PaperTableRow) == 132);
static_assert(sizeof(PaperTable) == kPaperTableRows * 132);

// The used row with this paper id; null when there is none (an id of 0 never matches).
const PaperTableRow* FindPaperRow(const PaperTable& table, int32_t id);

// The id of the first used row whose width and length are each within 3 (0.1 mm) of the
// given ones; 0 when there is none.
int32_t PaperIdOfSize(const PaperTable& table, int32_t width, int32_t length);

// Makes the row the record's paper: its id, size and margins.
void SetDefaultPaper(const PaperTableRow& row, DocSettings& defaults);
