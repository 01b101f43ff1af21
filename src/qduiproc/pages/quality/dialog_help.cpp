/*
 * Answers a sub-dialog's help requests: control help from its pairs first, then the Help button's
 * own topic.
 */
#include "dialog_help.h"

BOOL HandleDialogHelp(HWND dialog, const DialogHelp& help, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    if (HandleControlHelp(help.pairs, message, wParam, lParam))
        return TRUE;
    if (message != WM_COMMAND || LOWORD(wParam) != IDHELP)
        return FALSE;
    ShowHelp(dialog, HELP_CONTEXT, help.context);
    return TRUE;
}
