/*
 * Subclasses edits so that refused characters are swallowed with a beep. RestrictEdit saves the
 * edit's procedure as a window property named after its control id. RestrictedEditProc finds it by
 * the same name on every message and puts it back at WM_DESTROY.
 */
#include "restricted_edit.h"

#include <common/basics_dialog_ids.h>

#include <cstdio>

namespace {

constexpr UINT kRefusedBeep = 10;

// The property that holds the edit's own procedure: "EProc" and the control id.
void PropertyName(HWND edit, WCHAR (&name)[24]) {
    char narrow[24];
    std::snprintf(narrow, sizeof narrow, "EProc%d", GetDlgCtrlID(edit));
    // The name is plain ASCII, so widening each byte by a cast is exact; control 1234 gives
    // EProc1234.
    for (size_t i = 0; i < sizeof narrow; ++i)
        name[i] = static_cast<WCHAR>(narrow[i]);
}

bool Refused(int control, WPARAM character) {
    if (character == u'+' || character == u'"')
        return true;
    // The name and box file edits take any other character; in the other edits backspace stays
    // allowed.
    if (control == IDC_USER_NAME || control == IDC_BOX_FILE || character == 0x08)
        return false;
    return character < 0x20 || character > 0x7E;
}

} // namespace

void RestrictEdit(HWND dialog, int control) {
    HWND edit = GetDlgItem(dialog, control);
    if (!edit)
        return;
    WCHAR name[24];
    PropertyName(edit, name);
    LONG_PTR previous = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    // The procedure is replaced only when the property was saved, so RestrictedEditProc runs only
    // on edits whose procedure it can find.
    if (SetPropW(edit, name, reinterpret_cast<HANDLE>(previous)))
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RestrictedEditProc));
}

LRESULT CALLBACK RestrictedEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    WCHAR name[24];
    PropertyName(edit, name);
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(edit, name));
    if (message == WM_DESTROY && previous) {
        RemovePropW(edit, name);
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    if (message == WM_CHAR && Refused(GetDlgCtrlID(edit), wParam)) {
        MessageBeep(kRefusedBeep);
        return 1;
    }
    return previous ? CallWindowProcW(previous, edit, message, wParam, lParam)
                    : DefWindowProcW(edit, message, wParam, lParam);
}
