// What the Quality page's sub-dialogs share: at set-up the texts, the constraint pass and the
// status line of the dialog and the scratch copy of the record; Cancel copies the scratch
// copy back; help; commands only once the dialog has its page context.
#pragma once

#include "dialog_help.h"

#include "pages/page_context.h"

struct SubDialogFrame {
    int dialogId;            // for hints and constraint passes
    const char* textSection; // the dialog's own text table
    DialogHelp help;
    // The dialog's own set-up, after the shared one; the settings may be none.
    void (*setUp)(HWND dialog, DocSettings* settings);
    // WM_COMMAND other than Cancel and Help: the procedure's result.
    INT_PTR (*command)(HWND dialog, int control, int code);
};

// The dialog procedure's answer to the message.
INT_PTR SubDialogMessage(const SubDialogFrame& frame, HWND dialog, UINT message, WPARAM wParam,
                         LPARAM lParam);
// The constraint check of the whole dialog and its status line.
void CheckWholeDialog(HWND dialog, int dialogId);
