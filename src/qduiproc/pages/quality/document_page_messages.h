// The message routing shared by the Quality and Cover Page pages: the favourites row, the
// printer figure button and help first, then the summary pane and the page's own handlers;
// commands only once the page has its context. Also the end of their Default buttons.
#pragma once

#include "pages/page_context.h"

struct DocumentPageProcs {
    int templateId;
    void (*init)(HWND page, LPARAM lParam); // WM_INITDIALOG
    INT_PTR (*notified)(HWND page, const NMHDR* notice);
    INT_PTR (*drawItem)(HWND page, const DRAWITEMSTRUCT* item);
    INT_PTR (*measureItem)(MEASUREITEMSTRUCT* item);
    INT_PTR (*command)(HWND page, int control, int code);
    HWND (*tooltip)(); // the page's tooltip window, for the summary pane's tips
};

// The page procedure's answer to the message.
INT_PTR RouteDocumentPageMessage(const DocumentPageProcs& procs, HWND page, UINT message,
                                 WPARAM wParam, LPARAM lParam);

// After a Default button copied the defaults: when anything was copied, the constraint pass
// of the whole page and the change (status line, the sheet, no favourite); in every case a
// repaint and the focus on the Default button. The procedure's result.
INT_PTR FinishPageDefault(HWND page, HWND tooltip, int templateId, bool copied);
