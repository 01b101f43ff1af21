// The loader's steps for watermarks: the font faces offered and the built-in watermarks with
// the default one.
#include "cap_loader.h"
#include "cap_sections.h"
#include "watermark_tables.h"

#include <common/doc_settings_defaults.h>

namespace {

// Copies the three texts of a watermark item into the row, each cut to its field by
// CopyCapDisplayText; a text that cannot be read leaves that field as the row held it. The numeric
// fields are copied as they stand.
void FillWatermark(const CapSection& s, const qd::CapWatermarkItem& item, WatermarkRecord& row) {
    CopyCapDisplayText(s.image, item.name, row.Name);
    CopyCapDisplayText(s.image, item.text, row.Text);
    CopyCapDisplayText(s.image, item.font, row.FontFace);
    row.Style = item.style;
    row.PointSize = item.size;
    row.Color = item.color;
    row.Angle = item.angle;
    row.PositionX = item.x;
    row.PositionY = item.y;
    row.Frame = item.frame;
}

} // namespace

void LoadWatermarkFonts(qd::CapImage image) {
    CapSection s;
    if (!OpenCapSection(image, "WM_Font", &s))
        return;
    // The table is cleared only once the section opens, so an image without the section keeps the
    // fonts already loaded.
    WatermarkFontTable.Clear();
    uint32_t at = 0;
    // Stops at the table's room or at the first item that cannot be located, so row i always holds
    // item i.
    for (uint32_t i = 0; i < WatermarkFontTable.kRoom && CapItemAt(s, i, &at); ++i) {
        WCHAR face[kNameChars] = {};
        CapItemText(s, at, face);
        SetRowName(WatermarkFontTable.rows[i].face, face);
        // Each matching item overwrites DefaultWatermarkFont, so if several keywords match the
        // default, the last one wins.
        if (IsDefaultCapItem(s, at))
            SetRowName(DefaultWatermarkFont, face);
    }
}

void LoadWatermarks(qd::CapImage image) {
    CapSection s;
    if (!OpenCapSection(image, "WaterMark", &s))
        return;
    DefaultWatermarks.Clear();
    // 0 marks that no default watermark was found, and it stays 0 when no item matches the default
    // keyword.
    DocSettingsTemplate.Watermark = 0;
    size_t rows = 0;
    uint32_t at = 0;
    qd::CapWatermarkItem item;
    // rows is counted apart from i because the WM_None item takes no row.
    for (uint32_t i = 0; i < kWatermarkItems && CapItemAt(s, i, &at); ++i) {
        if (!qd::ReadCapRecord(image, at, &item))
            break;
        char keyword[kKeywordBytes];
        CapItemKeyword(s, at, keyword);
        // The WM_None item only supplies the text for "no watermark" and fills no row.
        if (SameKeyword(keyword, "WM_None")) {
            CopyCapDisplayText(image, item.name, NoWatermarkText);
            continue;
        }
        if (rows == DefaultWatermarks.kRoom)
            break;
        WatermarkRecord& row = DefaultWatermarks.rows[rows++];
        FillWatermark(s, item, row);
        if (IsDefaultCapItem(s, at)) {
            // The stored index is one-based because rows was already incremented: the first row
            // gives 1, which keeps 0 meaning no default.
            DocSettingsTemplate.Watermark = static_cast<uint16_t>(rows);
            DocSettingsTemplate.WatermarkRecord = row;
        }
    }
}
