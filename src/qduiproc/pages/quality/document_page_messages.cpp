/*
 * Routes the Quality and Cover Page pages' messages through their DocumentPageProcs table. The
 * favourites row and the printer figure button see every message first. Then help, and then the
 * page's own handlers. The summary pane is owner-drawn here and not by the page.
 */
#include "document_page_messages.h"

#include "pages/favourites/easyset_area.h"
#include "pages/page_frame.h"
#include "pages/page_help.h"
#include "preview/picture_panel.h"
#include "preview/summary/summary_panel.h"
#include "preview/view_toggle.h"

#include <page_control_ids.h>

namespace {

// Only the summary pane is painted here, with the page's tooltip window handed to the painter;
// every other owner-drawn item goes to the page's drawItem.
INT_PTR DrawItem(const DocumentPageProcs& procs, HWND page, const DRAWITEMSTRUCT* item) {
    if (item->CtlID != IDC_SUMMARY_PANE)
        return procs.drawItem(page, item);
    PaintSummaryIcons(item->hDC, item->rcItem, page, procs.tooltip());
    return TRUE;
}

} // namespace

INT_PTR RouteDocumentPageMessage(const DocumentPageProcs& procs, HWND page, UINT message,
                                 WPARAM wParam, LPARAM lParam) {
    // These two cannot stop a message: the message still reaches help and the switch below.
    EasySetAreaProc(page, message, wParam, lParam);
    HandlePrinterFigureButton(procs.templateId, page, message, wParam, lParam);
    // Handled help answers 0 here, unlike RunPrinterPage, which answers TRUE.
    if (HandlePageHelp(page, procs.templateId, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_INITDIALOG:
        procs.init(page, lParam);
        return 0;
    case WM_NOTIFY:
        return procs.notified(page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        return DrawItem(procs, page, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
        return procs.measureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_COMMAND:
        if (!StoredPageContext(page))
            return 0;
        return procs.command(page, LOWORD(wParam), HIWORD(wParam));
    }
    return 0;
}

INT_PTR FinishPageDefault(HWND page, HWND tooltip, int templateId, bool copied) {
    if (copied) {
        RunPageConstraintPass(page, tooltip, templateId);
        FinishControlChange({page, tooltip, templateId, IDC_DEFAULT, true}, TRUE);
    }
    RedrawPage(page);
    // With lParam 1, WM_NEXTDLGCTL takes wParam as the control's handle itself, so the focus moves
    // straight to the Default button.
    SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(page, IDC_DEFAULT)), 1);
    return 1;
}
