/*
 * Dispatches a printer-sheet page's messages to the page's step table: help first, then
 * initialisation, sheet notifications, owner-drawn frame items and commands. Notifications and
 * commands reach a step only once the page window holds its context.
 */
#include "printer_page.h"

#include "page_frame.h"
#include "page_help.h"

#include <prsht.h>

namespace {

INT_PTR Notified(const PrinterPageSteps& steps, HWND page, const NMHDR* notice) {
    const PageContext* context = StoredPageContext(page);
    if (!context)
        return 0;
    switch (notice->code) {
    case PSN_SETACTIVE:
        steps.activated(page, context);
        break;
    case PSN_KILLACTIVE:
        steps.leaving(page, context);
        break;
    case PSN_APPLY:
        // ApplyPage always runs before the page's own applied step. Only applied may be null; the
        // other steps are called without a check.
        ApplyPage(page);
        if (steps.applied)
            steps.applied(page, context);
        break;
    }
    return 0;
}

} // namespace

INT_PTR RunPrinterPage(const PrinterPageSteps& steps, HWND page, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    // A help request ends here with TRUE, so none of the page's steps ever sees it.
    if (HandlePageHelp(page, steps.templateId, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        steps.init(page, lParam);
        return 0;
    case WM_NOTIFY:
        return Notified(steps, page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        return DrawFrameItem(page, steps.templateId,
                             reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND: {
        const PageContext* context = StoredPageContext(page);
        return context ? steps.command(page, context, LOWORD(wParam), HIWORD(wParam)) : 0;
    }
    }
    return 0;
}
