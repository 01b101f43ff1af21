// Drop-down lists of the rows of a named option table (FindNamedOptionTable): each item shows
// a row's display name and carries the row's id as its item data, and a list is chosen by
// id. The Quality and Cover Page pages and the quality and font dialogs fill their lists so.
#pragma once

#include "settings/option_tables.h"

#include <initializer_list>

struct OptionListFill {
    const char* section;                 // the option table
    std::initializer_list<int32_t> left; // ids of rows that the list does not offer
    int itemHeight;                      // set on each item when not 0 (variable-height lists)
};

// Empties the list and adds the table's rows in table order. A section without a table
// leaves the list empty.
void FillOptionList(HWND list, const OptionListFill& fill);
// Selects the first item whose data is the id; no such item leaves the list without a
// selection. Answers the index or CB_ERR.
int SelectItemById(HWND list, int32_t id);
// The data of the selected item; FALSE when nothing is selected.
BOOL SelectedItemId(HWND list, int32_t* id);
// The display name of the first row of the table with the id; none when no row has it.
const WCHAR* OptionRowName(const char* section, int32_t id);
