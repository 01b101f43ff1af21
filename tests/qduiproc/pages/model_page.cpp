/*
 * A minimal page procedure built on the shared page frame so that the frame's tests have a page to
 * drive. WM_INITDIALOG hands the sheet's lParam and the frame description to BeginPageInit, shows
 * the record's Collate, then calls EndPageInit. On activation it reruns the constraint pass, shows
 * Collate again and shows the hint text. Leaving with an empty copies edit is refused, and
 * PSN_APPLY applies the page. A click on the collate box writes the record first and puts the old
 * value back if the change protocol refuses it.
 */
#include "model_page.h"

#include "pages/page_frame.h"
#include "pages/page_help.h"
#include "pages/status_line.h"
#include "preview/view_toggle.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// The two ids from the header, followed by a terminating 0.
constexpr int32_t kPermissionList[] = {kModelPermissionControls[0], kModelPermissionControls[1], 0};
constexpr PageFrame kFrame = {IDD_BASICS, "Property_1", true, kPermissionList};

// A single variable filled by BeginPageInit through its address and shared by every page created
// with this procedure.
HWND Tooltip = nullptr;

void ShowCollate(HWND page, uint8_t collate) {
    CheckDlgButton(page, IDC_COLLATE, collate ? BST_CHECKED : BST_UNCHECKED);
}

INT_PTR CollateChanged(HWND page) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return 1;
    ControlChange change = {page, Tooltip, IDD_BASICS, IDC_COLLATE, true};
    uint8_t old = settings->Collate;
    // The new value goes into the record before CheckControlChange, so the check judges the
    // proposed record. On refusal, both the record and the check box go back to the old value.
    settings->Collate = IsDlgButtonChecked(page, IDC_COLLATE) == BST_CHECKED ? 1 : 0;
    if (!CheckControlChange(change)) {
        settings->Collate = old;
        ShowCollate(page, old);
    }
    // Whether the value really changed is passed on, and after a refusal it is always false.
    FinishControlChange(change, settings->Collate != old);
    return 1;
}

INT_PTR Notified(HWND page, const NMHDR* notice) {
    switch (notice->code) {
    case PSN_SETACTIVE:
        RunPageConstraintPass(page, Tooltip, IDD_BASICS);
        if (DocSettings* settings = GetDocSettings(StoredPageContext(page)))
            ShowCollate(page, settings->Collate);
        ShowHintText(page, StoredPageContext(page), IDD_BASICS);
        return 0;
    case PSN_KILLACTIVE:
        // An empty copies edit is handed to RefuseLeavingPage, and its result becomes the answer
        // to the notification.
        if (GetWindowTextLengthW(GetDlgItem(page, IDC_COPIES)) == 0)
            return RefuseLeavingPage(page, IDC_COPIES);
        return 0;
    case PSN_APPLY:
        ApplyPage(page);
        return 0;
    }
    return 0;
}

} // namespace

HWND ModelPageTooltip() {
    return Tooltip;
}

INT_PTR CALLBACK ModelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // The printer-figure handler sees every message first and its result is ignored, whereas page
    // help can end handling of the message.
    HandlePrinterFigureButton(IDD_BASICS, page, message, wParam, lParam);
    if (HandlePageHelp(page, IDD_BASICS, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        if (DocSettings* settings = GetDocSettings(BeginPageInit(page, lParam, kFrame, &Tooltip)))
            ShowCollate(page, settings->Collate);
        EndPageInit(page, kFrame);
        return 0;
    case WM_NOTIFY:
        return Notified(page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        return DrawFrameItem(page, IDD_BASICS, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND:
        // Commands that arrive before a context is stored are ignored.
        if (!StoredPageContext(page))
            return 0;
        if (LOWORD(wParam) == IDC_COLLATE && HIWORD(wParam) == BN_CLICKED)
            return CollateChanged(page);
        return 0;
    }
    return 0;
}
