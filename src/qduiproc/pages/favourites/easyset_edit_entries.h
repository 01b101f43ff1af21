// The Edit dialog's list of favourites: one entry per favourite, in the sheet's order, whose
// item data is the favourite's working copy (freed by the dialog when the entry goes).
#pragma once

#include "easyset_dialogs.h"

#include "stores/easyset_list.h"

// Lists a working copy of every favourite; FALSE when memory runs out.
BOOL FillEasySetEntries(HWND listBox, const EasySetList* list);
// The working copy of an entry; none for an index without one.
EasySetWorkingCopy* EasySetEntryAt(HWND listBox, int index);
int EasySetEntryCount(HWND listBox);
int SelectedEasySetEntry(HWND listBox);
// Whether an entry other than `index` has this name and kind.
bool EasySetNameTaken(HWND listBox, int index, const char* name, int32_t kind);
// The kinds of the entries other than `index`.
void CountOtherEasySetKinds(HWND listBox, int index, DWORD* shared, DWORD* personal);
// Moves an entry with its working copy to another place and selects it there.
void MoveEasySetEntry(HWND listBox, int from, int to);
// Makes the list the entries' favourites in the entries' order, the one the settings came
// from current.
void RebuildEasySetList(HWND listBox, EasySetList* list);
