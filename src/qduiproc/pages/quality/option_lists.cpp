/*
 * Fills and reads drop-down lists bound to named option tables. Each item keeps its row id as item
 * data, so an item is found by id whatever its index.
 */
#include "option_lists.h"

#include <algorithm>

void FillOptionList(HWND list, const OptionListFill& fill) {
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const NamedOptionRows* table = FindNamedOptionTable(fill.section);
    size_t count = table ? table->Count() : 0;
    for (size_t i = 0; i < count; ++i) {
        const OptionEntry& row = table->rows[i];
        // Skipped rows make list indexes differ from table indexes. For example, left {2} over ids
        // 1, 2, 3 puts id 3 at index 1.
        if (std::find(fill.left.begin(), fill.left.end(), row.id) != fill.left.end())
            continue;
        // On a list with CBS_SORT, CB_ADDSTRING sorts the items, which is another reason to use
        // the item data and not the index to identify a row.
        auto index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.name));
        // CB_ADDSTRING answers CB_ERR or CB_ERRSPACE, both negative, on failure; such a row is
        // dropped.
        if (index < 0)
            continue;
        SendMessageW(list, CB_SETITEMDATA, index, row.id);
        if (fill.itemHeight)
            SendMessageW(list, CB_SETITEMHEIGHT, index, fill.itemHeight);
    }
}

int SelectItemById(HWND list, int32_t id) {
    auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, i, 0)) == id)
            return static_cast<int>(SendMessageW(list, CB_SETCURSEL, i, 0));
    // A wParam of -1 clears the selection.
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return CB_ERR;
}

BOOL SelectedItemId(HWND list, int32_t* id) {
    auto index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return FALSE;
    *id = static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, index, 0));
    return TRUE;
}

const WCHAR* OptionRowName(const char* section, int32_t id) {
    const NamedOptionRows* table = FindNamedOptionTable(section);
    int row = table ? FindRowById(*table, id) : -1;
    return row < 0 ? nullptr : table->rows[row].name;
}
