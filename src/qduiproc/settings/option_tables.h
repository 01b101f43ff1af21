// The option tables of the features whose items the capability file carries in full (papers,
// trays, media, output trays, folding), the keyword-only tables whose display names it
// carries, and the numeric limits it sets. Process-wide: built in with the keywords as
// names, replaced once at load and only read afterwards.
#pragma once

#include "fixed_table.h"

#include <common/cap_table_rooms.h>

struct PaperRow {
    WCHAR name[kNameChars];
    char keyword[kKeywordBytes];
    int32_t id;
    int32_t width; // 0.1 mm
    int32_t length;
    int32_t widthPoints;
    int32_t lengthPoints;
    int32_t margins[4]; // left, top, right, bottom, 0.1 mm
};

// A row of a general option table: display name, keyword, the value the record stores, and
// the 16-bit extra value the file keeps with it.
struct OptionEntry {
    WCHAR name[kNameChars];
    char keyword[kKeywordBytes];
    int32_t id;
    int16_t extra;
};

inline bool IsEndRow(const PaperRow& row) {
    return row.keyword[0] == 0;
}
inline bool IsEndRow(const OptionEntry& row) {
    return row.keyword[0] == 0;
}

using PaperTableRows = FixedTable<PaperRow, kPaperTableRows>;
using NamedOptionRows = FixedTable<OptionEntry, 16>;

extern PaperTableRows PaperTable;
extern FixedTable<OptionEntry, kOutPaperTableRows> OutPaperTable;
extern FixedTable<OptionEntry, kTrayTableRows> TrayTable;
extern FixedTable<OptionEntry, kMediaTableRows> MediaTable;
extern FixedTable<OptionEntry, kOutTrayTableRows> OutTrayTable;
extern FixedTable<OptionEntry, kFoldTableRows> FoldTable;

// Copies and user-defined paper limits (0.1 mm), low 16 bits of the file's ranges.
struct CopiesLimits {
    int16_t maximum;
    int16_t minimum;
};
struct RangeLimits {
    int16_t minimum;
    int16_t maximum;
    int16_t defaultValue;
};
extern CopiesLimits CopiesLimit;
extern RangeLimits UserPaperWidthLimit;
extern RangeLimits UserPaperLengthLimit;

// The keyword-only table of a section ("Staple", "Nup", ...): display names by position,
// keywords and ids built in; nullptr for a section that has none.
NamedOptionRows* FindNamedOptionTable(const char* section);

// The index of the first row with the id among the table's rows, -1 when absent.
template <typename Table> int FindRowById(const Table& table, int32_t id) {
    size_t count = table.Count();
    for (size_t i = 0; i < count; ++i)
        if (table.rows[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Puts every table and limit of this header back to its built-in state.
void ResetOptionTables();
