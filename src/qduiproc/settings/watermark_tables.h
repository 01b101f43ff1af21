// The built-in watermarks, the font faces offered for watermarks, the display text of the
// no-watermark entry and the default watermark font. Filled from the capability file at
// load and only read afterwards.
#pragma once

#include "fixed_table.h"

#include <common/cap_table_rooms.h>
#include <common/watermark_record.h>

struct FontFaceRow {
    WCHAR face[kNameChars];
};

inline bool IsEndRow(const WatermarkRecord& row) {
    return row.Name[0] == 0;
}
inline bool IsEndRow(const FontFaceRow& row) {
    return row.face[0] == 0;
}

extern FixedTable<WatermarkRecord, kWatermarkItems + 1> DefaultWatermarks;
extern FixedTable<FontFaceRow, kWatermarkFontRows> WatermarkFontTable;
extern WCHAR NoWatermarkText[kNameChars];
extern WCHAR DefaultWatermarkFont[kNameChars];

void ResetWatermarkTables();
