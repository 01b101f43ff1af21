// Small steps on the controls of the Basics page and its dialogs: list items by their data,
// numbers in edits beside their spins, check boxes and radio pairs, focus and repainting.
#pragma once

// FocusControl, shared with the favourites dialogs.
#include "pages/favourites/favourite_dialog_frame.h"

#include <commctrl.h>
#include <windows.h>

#include <cstdint>

void AddComboItem(HWND dialog, int combo, const WCHAR* text, LRESULT data);
// Selects the first item whose data is `data`, or nothing when none has it; the index or -1.
int SelectItemByData(HWND dialog, int combo, LRESULT data);
// FALSE when nothing is selected.
bool SelectedItemData(HWND dialog, int combo, LRESULT* data);

// The edit's number; FALSE when its text is no number.
bool ReadEditNumber(HWND dialog, int edit, bool isSigned, int32_t* value);
// The number in the edit and the spin's position.
void ShowEditNumber(HWND dialog, int edit, int spin, int32_t value, bool isSigned);

bool IsChecked(HWND dialog, int button);
void SetChecked(HWND dialog, int button, bool checked);
// Checks the first button of the pair and clears the second, or the reverse.
void CheckRadioPair(HWND dialog, int first, int second, bool firstChecked);

void RepaintControl(HWND dialog, int control);
// Ends a sub-dialog; the dialog forgets its context first, so that the notices its controls
// send while it closes change no settings.
void EndSubDialog(HWND dialog, INT_PTR result);
