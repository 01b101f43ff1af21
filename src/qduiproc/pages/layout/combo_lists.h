// The drop lists of the Layout page and its style dialog hold option rows: a display name
// with the value the record stores as item data. These fill them, select by value and
// read the chosen value back.
#pragma once

#include "settings/option_tables.h"

#include <windows.h>

#include <cstdint>

// Empties the list; a height above 0 is also given to its selection field.
void ResetComboList(HWND list, int fieldHeight);
// Appends an item with its value; a height above 0 is given to the item (variable lists).
void AddComboItem(HWND list, const WCHAR* name, int32_t value, int height);
// Selects the item holding the value; FALSE (and the selection unchanged) when none does.
BOOL SelectComboValue(HWND list, int32_t value);
// The value of the selected item; FALSE when nothing is selected.
BOOL SelectedComboValue(HWND list, int32_t* value);
// Selects the item holding the field's value. When none does, the current selection stays
// (or the first item is taken when there is none) and the field takes its value; an empty
// list selects nothing and leaves the field.
void RepairComboSelection(HWND list, uint8_t* field);

// The rows of a keyword-only option table of the capability tables ("Staple", ...); none
// for a section without one.
const OptionEntry* NamedRows(const char* section);
// The row of an option table with the id; none when the table has no such row.
const OptionEntry* FindOptionRow(const OptionEntry* rows, int32_t id);
