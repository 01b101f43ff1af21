// The Layout page: pages per sheet and booklet, rotation, one or two sides, the binding edge,
// and the finisher's staple, fold, centre erase and punch.
#include "layout_changes.h"
#include "layout_default.h"
#include "layout_items.h"
#include "layout_lists.h"
#include "layout_reads.h"

#include "pages/favourites/easyset_area.h"
#include "pages/page_frame.h"
#include "pages/page_help.h"
#include "pages/page_procedures.h"
#include "pages/status_line.h"
#include "preview/summary/summary_panel.h"
#include "preview/view_toggle.h"
#include "settings/layout_fixups.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// Controls passed to the page frame through kFrame; the 0 ends the list.
constexpr int32_t kPermissionList[] = {
    IDC_PICTURE_PANE, IDC_SUMMARY_PANE, IDC_EASYSET_LIST, IDC_EASYSET_SAVE,
    IDC_EASYSET_EDIT, IDC_NUP,          IDC_NUP_STYLE,    IDC_ROTATE_180,
    IDC_DOUBLE_SIDES, IDC_BINDING_EDGE, IDC_STAPLE,       IDC_FOLD,
    IDC_PUNCH,        IDC_CENTER_ERASE, IDC_DEFAULT,      0};
// Every BeginPageInit and EndPageInit call of this page passes this frame.
constexpr PageFrame kFrame = {IDD_LAYOUT, "Property_2", true, kPermissionList};

// The page's own tooltip window, for its hint marks and its constraint checks.
HWND Tooltip = nullptr;

bool MayChange(const PageContext* context) {
    // When the sheet flags carry DM_NOPERMISSION, LayoutRefresh skips EnableLayoutControls and
    // leaves control states to EndPageInit.
    return !(GetSheetFlags(context) & DM_NOPERMISSION);
}

// The fix-ups of an activation count as changes the sheet hears of.
void FixLayout(HWND page, DocSettings& settings) {
    // Both fix-ups always run, each in its own if, so either one alone marks the page changed.
    if (FixBindingCorner(settings))
        MarkPageChanged(page, true);
    if (FixNupOrder(settings))
        MarkPageChanged(page, true);
}

// PSN_SETACTIVE. The fix-ups run before any list is filled, so the lists show the repaired record.
// The binding edge list is filled before SyncBindingCorner selects in it. The finishing lists come
// after the corner has been set.
INT_PTR LayoutRefresh(HWND page) {
    const PageContext* context = StoredPageContext(page);
    RunPageConstraintPass(page, Tooltip, IDD_LAYOUT);
    ShowHintText(page, context, IDD_LAYOUT);
    DocSettings* settings = GetDocSettings(context);
    // Without a record the page shows only the constraint pass and hint text, and activation is
    // still accepted.
    if (!settings)
        return 0;
    FixLayout(page, *settings);
    FillNupList(GetDlgItem(page, IDC_NUP), FALSE, TRUE);
    FillDoubleSidesList(page);
    FillBindingEdgeList(page, *settings);
    SelectNup(page, settings->Nup);
    SelectDoubleSides(page, settings->DoubleSides);
    SyncBindingCorner(page, *settings);
    ShowLayoutChecks(page, *settings);
    FillFinishingLists(page, *settings, GetDeviceOptions(context));
    if (MayChange(context))
        EnableLayoutControls(page, *settings);
    else
        EndPageInit(page, kFrame);
    return 0;
}

// Every notice other than the three handled ones ends in EndPageInit, so control states are
// reapplied after the sheet has touched them.
INT_PTR Notified(HWND page, const NMHDR* notice) {
    switch (notice->code) {
    case PSN_SETACTIVE:
        return LayoutRefresh(page);
    case PSN_KILLACTIVE:
        // LayoutValidate's answer decides whether the page may be left.
        return LayoutValidate(page);
    case PSN_APPLY:
        ApplyPage(page);
        return 0;
    }
    // The sheet may enable controls again behind the page's back.
    EndPageInit(page, kFrame);
    return 0;
}

INT_PTR Commanded(HWND page, WORD control, WORD code) {
    // Lists act only on a selection change; other combo notifications return 0.
    if (code == CBN_SELCHANGE) {
        switch (control) {
        case IDC_NUP:
            return NupChanged(page, Tooltip);
        case IDC_DOUBLE_SIDES:
            return DoubleSidesChanged(page, Tooltip);
        case IDC_BINDING_EDGE:
            return BindingEdgeChanged(page, Tooltip);
        case IDC_STAPLE:
        case IDC_FOLD:
        case IDC_PUNCH:
            return FinishingChanged(page, Tooltip, control);
        }
        return 0;
    }
    if (code != BN_CLICKED)
        return 0;
    switch (control) {
    case IDC_DEFAULT:
        return LayoutDefault(page, Tooltip);
    case IDC_NUP_STYLE:
        return StyleClicked(page);
    case IDC_ROTATE_180:
    case IDC_CENTER_ERASE:
        return CheckChanged(page, Tooltip, control);
    }
    return 0;
}

// Summary pane first, then the frame's own items, then the page's list items. Without a record,
// the items draw from a zero-initialised DocSettings.
INT_PTR Drawn(HWND page, const DRAWITEMSTRUCT* item) {
    if (item->CtlID == IDC_SUMMARY_PANE) {
        PaintSummaryIcons(item->hDC, item->rcItem, page, Tooltip);
        return TRUE;
    }
    if (DrawFrameItem(page, IDD_LAYOUT, item))
        return TRUE;
    DocSettings none{};
    const DocSettings* settings = GetDocSettings(PageContextFromWindow(page));
    return DrawLayoutItem(item, settings ? *settings : none);
}

} // namespace

INT_PTR CALLBACK Prc_DocPaper2Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // These two handlers see every message first and their results are ignored, so dispatch
    // continues after them.
    EasySetAreaProc(page, message, wParam, lParam);
    HandlePrinterFigureButton(IDD_LAYOUT, page, message, wParam, lParam);
    if (HandlePageHelp(page, IDD_LAYOUT, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        // BeginPageInit receives the address of Tooltip, which the later handlers use.
        BeginPageInit(page, lParam, kFrame, &Tooltip);
        EndPageInit(page, kFrame);
        return 0;
    case WM_NOTIFY:
        return Notified(page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        return Drawn(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
        return MeasureLayoutItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_COMMAND:
        // Commands that arrive before the page context is stored are ignored.
        if (!StoredPageContext(page))
            return 0;
        return Commanded(page, LOWORD(wParam), HIWORD(wParam));
    }
    return 0;
}
