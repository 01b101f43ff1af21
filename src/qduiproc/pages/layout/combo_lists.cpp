/*
 * Wraps combo-box messages so that each item carries its option value as item data. Selection then
 * works by value rather than by position. RepairComboSelection keeps a stored byte field in step
 * with what the list can actually show. The option-row helpers walk a table until its end row.
 */
#include "combo_lists.h"

void ResetComboList(HWND list, int fieldHeight) {
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    if (fieldHeight > 0)
        SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight);
}

void AddComboItem(HWND list, const WCHAR* name, int32_t value, int height) {
    LRESULT index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // A negative answer (CB_ERR or CB_ERRSPACE) means no item was added, so no data or height is
    // set.
    if (index < 0)
        return;
    SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), value);
    if (height > 0)
        SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height);
}

BOOL SelectComboValue(HWND list, int32_t value) {
    LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
            value) {
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return TRUE;
        }
    return FALSE;
}

BOOL SelectedComboValue(HWND list, int32_t* value) {
    LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return FALSE;
    *value =
        static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    return TRUE;
}

void RepairComboSelection(HWND list, uint8_t* field) {
    // Example: a field of 3 in a list holding 0, 1 and 2, with item 1 selected. Item 1 stays
    // selected and the field becomes 1.
    if (SelectComboValue(list, *field))
        return;
    if (SendMessageW(list, CB_GETCOUNT, 0, 0) <= 0)
        return;
    if (SendMessageW(list, CB_GETCURSEL, 0, 0) < 0)
        SendMessageW(list, CB_SETCURSEL, 0, 0);
    int32_t value = 0;
    if (SelectedComboValue(list, &value))
        *field = static_cast<uint8_t>(value);
}

const OptionEntry* NamedRows(const char* section) {
    NamedOptionRows* table = FindNamedOptionTable(section);
    return table ? table->rows : nullptr;
}

const OptionEntry* FindOptionRow(const OptionEntry* rows, int32_t id) {
    // A null table yields null without reading any row.
    for (const OptionEntry* row = rows; row && !IsEndRow(*row); ++row)
        if (row->id == id)
            return row;
    return nullptr;
}
