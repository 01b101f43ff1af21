// What the three favourites dialogs share: their texts, their help and their messages.
#pragma once

#include <windows.h>

enum class FavouriteDialog { Save, Edit, Options };

// The shared OK, Cancel, Default and Help texts, then the dialog's own table.
void ApplyFavouriteDialogTexts(HWND dialog, FavouriteDialog which);
// Help for the dialog: its Help button (IDHELP), a control asked about (WM_HELP) and the
// context menu. TRUE when the message was one of them.
BOOL HandleFavouriteDialogHelp(HWND dialog, FavouriteDialog which, UINT message, WPARAM wParam,
                               LPARAM lParam);
// Moves the focus to a control as the dialog manager does.
void FocusControl(HWND dialog, int control);
