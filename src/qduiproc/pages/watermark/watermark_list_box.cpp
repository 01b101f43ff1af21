/*
 * Runs the Watermark page's owner-drawn list box and translates between its rows and the work
 * area's records. Filling adds "<None>" with item data 0, then every shared and every personal
 * record by name. Each record's item data carries a list tag above the low 16 bits and the
 * record's index below them. WatermarkRowOf decodes that data back into a list and index, and
 * WatermarkRowRecord finds the record. Drawing puts a mark in front of shared rows and draws the
 * name in the colour for the row's state.
 */
#include "watermark_list_box.h"

#include "constraints/hint_areas.h"
#include "pages/owner_draw_items.h"
#include "pages/page_frame.h"
#include "settings/watermark_tables.h"

#include <common/picture_library_ids.h>
#include <page_control_ids.h>

namespace {

// The tags sit above the low 16 bits that hold the index, so indexes must stay below 0x10000 to
// decode correctly.
constexpr LPARAM kSharedRowTag = 0x10000;
constexpr LPARAM kPersonalRowTag = 0x20000;
constexpr int kMarkSize = 16;

void AddRows(HWND list, const WatermarkList& rows, LPARAM tag) {
    for (uint32_t i = 0; i < rows.Count(); ++i) {
        WCHAR name[kNameChars] = {};
        lstrcpynW(name, rows.records[i].Name, kNameChars);
        auto at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // Example: personal record 3 gets 0x20000 | 3 = 0x20003, which WatermarkRowOf turns back
        // into personal, index 3.
        SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), tag | static_cast<LPARAM>(i));
    }
}

COLORREF RowTextColour(const DRAWITEMSTRUCT* item) {
    if (item->itemState & ODS_SELECTED)
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    return GetSysColor(item->itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
}

// The shared mark, 16 x 16, over its mask.
void DrawSharedMark(HDC dc, int x, int y) {
    PaintMaskedPicture(dc, RECT{x, y, x + kMarkSize, y + kMarkSize}, IDB_QDIMG_SHARED_MARK,
                       IDB_QDIMG_SHARED_MARK_MASK);
}

void DrawRow(const DRAWITEMSTRUCT* item) {
    FillItemBackground(item, 0);
    RECT text = item->rcItem;
    // Half the horizontal dialog base unit, used as the gap before and after the mark.
    int half = LOWORD(GetDialogBaseUnits()) / 2;
    // Only tagged rows exceed 0xFFFF, so "<None>" (data 0) gets a plain half-unit indent. Personal
    // rows leave room for a mark they do not draw, so their names line up with the shared rows.
    if (item->itemData > 0xFFFF) {
        if (WatermarkRowOf(static_cast<LPARAM>(item->itemData)).kind == kWatermarkShared)
            DrawSharedMark(item->hDC, text.left + half,
                           text.top + (text.bottom - text.top - kMarkSize) / 2);
        text.left += 2 * half + kMarkSize;
    } else {
        text.left += half;
    }
    auto length = SendMessageW(item->hwndItem, LB_GETTEXTLEN, item->itemID, 0);
    // A name that would not fit in `name` with its terminator is skipped; only the background is
    // drawn.
    if (length < 0 || length >= static_cast<LRESULT>(kNameChars))
        return;
    WCHAR name[kNameChars] = {};
    SendMessageW(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(name));
    // The background mode and the text colour are put back afterwards, so the list's DC is left as
    // it was given.
    int oldMode = SetBkMode(item->hDC, TRANSPARENT);
    COLORREF oldColour = SetTextColor(item->hDC, RowTextColour(item));
    DrawTextW(item->hDC, name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(item->hDC, oldColour);
    SetBkMode(item->hDC, oldMode);
}

} // namespace

WatermarkRow WatermarkRowOf(LPARAM itemData) {
    auto index = static_cast<uint32_t>(itemData & 0xFFFF);
    // Any data whose upper bits are neither tag, including row 0's 0, falls to the default case
    // and stands for nothing.
    switch (itemData & ~LPARAM{0xFFFF}) {
    case kSharedRowTag:
        return WatermarkRow{kWatermarkShared, index};
    case kPersonalRowTag:
        return WatermarkRow{kWatermarkPersonal, index};
    default:
        return WatermarkRow{0, 0};
    }
}

WatermarkRecord* WatermarkRowRecord(UiWorkArea* work, const WatermarkRow& row) {
    if (!work || row.kind == 0)
        return nullptr;
    WatermarkList list = WatermarkListOf(work, row.kind);
    // An index that is no longer inside its list's count, for example after a delete, gives null.
    return row.index < list.Count() ? &list.records[row.index] : nullptr;
}

void FillWatermarkList(HWND page, const PageContext* context) {
    HWND list = GetDlgItem(page, IDC_WATERMARK_LIST);
    // Redraw is switched off while the rows are added, then back on, and the list is invalidated
    // so it is painted once.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(NoWatermarkText));
    SendMessageW(list, LB_SETITEMDATA, 0, 0);
    if (UiWorkArea* work = GetUiWorkArea(context)) {
        AddRows(list, SharedWatermarkList(work), kSharedRowTag);
        AddRows(list, PersonalWatermarkList(work), kPersonalRowTag);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void SelectWatermarkRow(HWND page, DocSettings* settings) {
    HWND list = GetDlgItem(page, IDC_WATERMARK_LIST);
    auto rows = SendMessageW(list, LB_GETCOUNT, 0, 0);
    // A row at or past the row count (LB_GETCOUNT) cannot be selected, so it becomes "<None>", and
    // the settings change is reported to the sheet.
    if (settings->Watermark >= rows) {
        settings->Watermark = 0;
        MarkPageChanged(page, true);
    }
    SendMessageW(list, LB_SETCURSEL, settings->Watermark, 0);
}

int SelectedWatermarkRow(HWND page) {
    return static_cast<int>(SendDlgItemMessageW(page, IDC_WATERMARK_LIST, LB_GETCURSEL, 0, 0));
}

WatermarkRow WatermarkRowAt(HWND page, int row) {
    return WatermarkRowOf(
        SendDlgItemMessageW(page, IDC_WATERMARK_LIST, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

void DrawWatermarkListItem(const DRAWITEMSTRUCT* item) {
    // An itemID of -1 has no item to draw, as in an empty list.
    if (item->itemID == static_cast<UINT>(-1))
        return;
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        DrawRow(item);
    else if (item->itemAction & ODA_FOCUS)
        DrawItemFocus(item, 0);
}
