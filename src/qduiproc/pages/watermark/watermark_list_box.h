// The Watermark page's list 1126: "<None>", then every shared and every personal watermark
// by name, with the shared ones marked; and the row choice kept in the settings.
#pragma once

#include "watermark_lists.h"

#include <common/doc_settings.h>

// What a row stands for: nothing (row 0), or record `index` of a list.
struct WatermarkRow {
    uint32_t kind; // 0, kWatermarkShared or kWatermarkPersonal
    uint32_t index;
};
// The row of the list's item data; an item data that names no list stands for nothing.
WatermarkRow WatermarkRowOf(LPARAM itemData);
// The row's record in the work area; none for row 0 or an index no longer in its list.
WatermarkRecord* WatermarkRowRecord(UiWorkArea* work, const WatermarkRow& row);

// Rebuilds the list from the work area, without redrawing while it fills.
void FillWatermarkList(HWND page, const PageContext* context);
// Selects row `Watermark` of the settings; a row past the list is first set to 0, and the
// sheet hears of that change.
void SelectWatermarkRow(HWND page, DocSettings* settings);
// The selected row, -1 when none.
int SelectedWatermarkRow(HWND page);
// What row `row` of the list stands for.
WatermarkRow WatermarkRowAt(HWND page, int row);

// WM_DRAWITEM of the list: the name in the colour of the row's state, shared rows behind
// their mark.
void DrawWatermarkListItem(const DRAWITEMSTRUCT* item);
