// The favourites dialogs, from templates of the picture library: saving the sheet's settings
// as a new favourite, editing the favourites (names, comments, kinds, order, deleting), and
// the apply options of one favourite. Save and Edit take the page context; they end with 1
// when they wrote the favourites, else 2.
#pragma once

#include "pages/page_context.h"

#include "stores/easyset_record.h"

// A favourite as the Edit dialog holds it until OK: a copy of its record, its kind, and
// whether the sheet's settings came from it. The item data of its entry in the dialog's list.
#pragma pack(push, 1)
struct EasySetWorkingCopy {
    EasySetRecord Record;
    int32_t Kind;
    int32_t Current;
};
#pragma pack(pop)
static_assert(sizeof(EasySetWorkingCopy) == sizeof(EasySetRecord) + 8);

INT_PTR RunEasySetSaveDialog(HWND owner, const PageContext* context);
INT_PTR RunEasySetEditDialog(HWND owner, const PageContext* context);
// Edits the apply flags of the copy; 1 when they were stored.
INT_PTR RunEasySetOptionsDialog(HWND owner, EasySetWorkingCopy* copy);

INT_PTR CALLBACK EasySetSaveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EasySetEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EasySetOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
