// The edits of the job-identity dialogs take only the characters the printer's job header
// can carry: never the plus sign or the double quote, and in the password and number edits
// nothing outside printable ASCII. A refused character sounds a beep.
#pragma once

#include <windows.h>

// Subclasses the dialog's edit; its own procedure comes back when the edit is destroyed.
void RestrictEdit(HWND dialog, int control);
LRESULT CALLBACK RestrictedEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
