/*
 * Wraps Win32 dialog messages for combo boxes, edits with spins, buttons and repainting. Each
 * helper takes the dialog handle and a control id, sends one or two messages, and keeps no state
 * of its own.
 */
#include "dialog_controls.h"

#include "pages/page_context.h"

void AddComboItem(HWND dialog, int combo, const WCHAR* text, LRESULT data) {
    LRESULT index =
        SendDlgItemMessageW(dialog, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // CB_ADDSTRING returns a negative error code when the item could not be added, so data is
    // attached only to a real index.
    if (index >= 0)
        SendDlgItemMessageW(dialog, combo, CB_SETITEMDATA, index, data);
}

int SelectItemByData(HWND dialog, int combo, LRESULT data) {
    LRESULT count = SendDlgItemMessageW(dialog, combo, CB_GETCOUNT, 0, 0);
    int found = -1;
    for (LRESULT i = 0; i < count && found < 0; ++i)
        if (SendDlgItemMessageW(dialog, combo, CB_GETITEMDATA, i, 0) == data)
            found = static_cast<int>(i);
    // When nothing matches, found stays -1, which clears the selection.
    SendDlgItemMessageW(dialog, combo, CB_SETCURSEL, found, 0);
    return found;
}

bool SelectedItemData(HWND dialog, int combo, LRESULT* data) {
    LRESULT index = SendDlgItemMessageW(dialog, combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, and *data is then left untouched.
    if (index < 0)
        return false;
    *data = SendDlgItemMessageW(dialog, combo, CB_GETITEMDATA, index, 0);
    return true;
}

bool ReadEditNumber(HWND dialog, int edit, bool isSigned, int32_t* value) {
    BOOL translated = FALSE;
    UINT number = GetDlgItemInt(dialog, edit, &translated, isSigned);
    *value = static_cast<int32_t>(number);
    return translated;
}

void ShowEditNumber(HWND dialog, int edit, int spin, int32_t value, bool isSigned) {
    SetDlgItemInt(dialog, edit, static_cast<UINT>(value), isSigned);
    // The edit text and the spin position are set separately, so both show the same value.
    SendDlgItemMessageW(dialog, spin, UDM_SETPOS32, 0, value);
}

bool IsChecked(HWND dialog, int button) {
    return IsDlgButtonChecked(dialog, button) == BST_CHECKED;
}

void SetChecked(HWND dialog, int button, bool checked) {
    CheckDlgButton(dialog, button, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CheckRadioPair(HWND dialog, int first, int second, bool firstChecked) {
    SetChecked(dialog, first, firstChecked);
    SetChecked(dialog, second, !firstChecked);
}

void RepaintControl(HWND dialog, int control) {
    InvalidateRect(GetDlgItem(dialog, control), nullptr, TRUE);
}

void EndSubDialog(HWND dialog, INT_PTR result) {
    StorePageContext(dialog, 0);
    EndDialog(dialog, result);
}
