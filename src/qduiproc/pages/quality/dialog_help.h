// Help in the Quality page's sub-dialogs: the help file's topic for the control asked about
// (WM_HELP, WM_CONTEXTMENU) from the dialog's pairs, and the dialog's own topic for its Help
// button.
#pragma once

#include "pages/page_help.h"

struct DialogHelp {
    const HelpPair* pairs; // ended by {0, 0}
    DWORD context;         // the Help button's topic
};

// TRUE when the message was one of the three requests.
BOOL HandleDialogHelp(HWND dialog, const DialogHelp& help, UINT message, WPARAM wParam,
                      LPARAM lParam);
