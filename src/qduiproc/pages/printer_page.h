// The message handling that the printer sheet's pages share: help, the frame's items, the
// sheet's notifications and the commands, each handed to the page's own step. Notifications
// and commands are ignored until the page has its context.
#pragma once

#include "page_context.h"

struct PrinterPageSteps {
    int templateId;
    // WM_INITDIALOG.
    void (*init)(HWND page, LPARAM lParam);
    // PSN_SETACTIVE and PSN_KILLACTIVE; the page can always be left.
    void (*activated)(HWND page, const PageContext* context);
    void (*leaving)(HWND page, const PageContext* context);
    // PSN_APPLY, after the plug-in heard the apply; none when the page adds nothing.
    void (*applied)(HWND page, const PageContext* context);
    // WM_COMMAND: the handler's result, 0 when it did not handle the command.
    INT_PTR (*command)(HWND page, const PageContext* context, WORD control, WORD code);
};

// The page procedure's result for the message.
INT_PTR RunPrinterPage(const PrinterPageSteps& steps, HWND page, UINT message, WPARAM wParam,
                       LPARAM lParam);
