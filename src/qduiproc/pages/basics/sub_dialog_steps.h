// Steps the Basics page's sub-dialogs share: opening on the page's context, Cancel, and help.
#pragma once

#include "pages/page_context.h"
#include "pages/page_help.h"

// WM_INITDIALOG: keeps the context, sets the shared and the dialog's own texts, checks the
// dialog's features (`dialogId`), shows the status line of `hintId`, and saves the record
// into the scratch copy. The record; none when the context has none.
DocSettings* OpenSubDialog(HWND dialog, LPARAM context, const char* section, int dialogId,
                           int hintId);
// Cancel: the record is put back from the scratch copy and the dialog ends with 2.
void CancelSubDialog(HWND dialog);
// WM_HELP and WM_CONTEXTMENU with the dialog's pairs; TRUE when the message was one of them.
BOOL HandleDialogHelp(UINT message, WPARAM wParam, LPARAM lParam, const HelpPair* pairs);
