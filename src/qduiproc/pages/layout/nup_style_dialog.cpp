/*
 * Runs the modal N-up style dialog over the sheet's own settings record. Initialise copies the
 * record into the scratch record before any edit, which Cancel later copies back. Each list or box
 * change is written into the record at once and then put through the constraint check. A refused
 * change restores the old value in both the record and the control. OK re-reads the controls and
 * marks the record written; Default rebuilds 2-up with the default order and border.
 */
#include "nup_style_dialog.h"

#include "combo_lists.h"
#include "layout_items.h"
#include "layout_lists.h"
#include "layout_reads.h"
#include "nup_order_list.h"

#include "pages/page_frame.h"
#include "pages/page_help.h"
#include "pages/status_line.h"
#include "pages/sub_dialogs.h"
#include "preview/page_setting/page_preview.h"
#include "settings/layout_fixups.h"

#include <common/nup_style_dialog_ids.h>
#include <common/os_version_class.h>
#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

constexpr int kDialogId = IDD_QDIMG_NUP_STYLE;
constexpr DWORD kHelpContext = 11300;
// Control-to-help-context pairs for HandleControlHelp, ended by the {0, 0} pair.
constexpr HelpPair kHelpPairs[] = {{IDC_PICTURE_PANE, 9560},
                                   {IDC_NUP_LABEL, 2010},
                                   {IDC_NUP, 2010},
                                   {IDC_NUP_MARK, 2010},
                                   {IDC_STYLE_ORDER_LABEL, 2210},
                                   {IDC_STYLE_ORDER, 2210},
                                   {IDC_STYLE_BORDER_MARK, 2220},
                                   {IDC_STYLE_BORDER, 2220},
                                   {IDC_DEFAULT, 9510},
                                   {0, 0}};
constexpr int32_t kPermissionList[] = {IDC_PICTURE_PANE, IDC_NUP,     IDC_STYLE_ORDER,
                                       IDC_STYLE_BORDER, IDC_DEFAULT, 0};
constexpr PageFrame kFrame = {kDialogId, "Dlg_SetNupStyle", true, kPermissionList};
constexpr int kItemHeight = 32;

// The dialog's own tooltip window, for its hint marks and its constraint checks.
HWND Tooltip = nullptr;

DocSettings* Settings(HWND dialog) {
    return GetDocSettings(StoredPageContext(dialog));
}

HWND Item(HWND dialog, int control) {
    return GetDlgItem(dialog, control);
}

// True when the constraint check rejects the value now in the record for this control, so callers
// write the new value first and check afterwards.
bool Refused(HWND dialog, int control) {
    return !CheckControlChange(ControlChange{dialog, Tooltip, kDialogId, control, true});
}

void RepaintPreview(HWND dialog) {
    InvalidateRect(Item(dialog, IDC_PICTURE_PANE), nullptr, FALSE);
}

void ShowBorder(HWND dialog, uint8_t border) {
    CheckDlgButton(dialog, IDC_STYLE_BORDER, border ? BST_CHECKED : BST_UNCHECKED);
}

// After a change: the status line and the preview.
void Changed(HWND dialog) {
    ShowHintText(dialog, StoredPageContext(dialog), kDialogId);
    RepaintPreview(dialog);
}

// The scratch copy is taken here, before any control can edit the record; without it Cancel would
// have nothing to restore. The N-up list leaves out both 1-up and booklet.
INT_PTR Initialise(HWND dialog, LPARAM lParam) {
    const PageContext* context = BeginPageInit(dialog, lParam, kFrame, &Tooltip);
    RunPageConstraintPass(dialog, Tooltip, kDialogId);
    ShowHintText(dialog, context, kDialogId);
    DocSettings* settings = GetDocSettings(context);
    if (DocSettings* scratch = GetScratchSettings(context); settings && scratch)
        *scratch = *settings;
    FillNupList(Item(dialog, IDC_NUP), TRUE, FALSE);
    if (settings) {
        SelectComboValue(Item(dialog, IDC_NUP), settings->Nup);
        FillOrderList(Item(dialog, IDC_STYLE_ORDER), *settings);
        ShowBorder(dialog, settings->BorderLine);
    }
    EndPageInit(dialog, kFrame);
    return 0;
}

// The list's choice into the field through the check; a refused choice returns the old
// value to the field and the list.
void ReadListChange(HWND dialog, int list, uint8_t& field) {
    // Even when the list has no selection the check still runs, against the unchanged field.
    uint8_t old = field;
    int32_t value = 0;
    if (SelectedComboValue(Item(dialog, list), &value))
        field = static_cast<uint8_t>(value);
    if (Refused(dialog, list)) {
        field = old;
        SelectComboValue(Item(dialog, list), old);
    }
}

// The order currently picked is saved into NupStyle before the refill. That way FillOrderList
// keeps it if the new N-up's class offers it, and otherwise selects and stores the new class's
// first order. The binding corner is then fixed to match.
void NupChanged(HWND dialog, DocSettings& settings) {
    ReadListChange(dialog, IDC_NUP, settings.Nup);
    ShowHintText(dialog, StoredPageContext(dialog), kDialogId);
    int32_t order = 0;
    if (SelectedComboValue(Item(dialog, IDC_STYLE_ORDER), &order))
        settings.NupStyle = static_cast<uint8_t>(order);
    FillOrderList(Item(dialog, IDC_STYLE_ORDER), settings);
    FixBindingCorner(settings);
    RepaintPreview(dialog);
}

void OrderChanged(HWND dialog, DocSettings& settings) {
    ReadListChange(dialog, IDC_STYLE_ORDER, settings.NupStyle);
    Changed(dialog);
}

void BorderChanged(HWND dialog, DocSettings& settings) {
    // Same write-check-restore order as ReadListChange, for the border box.
    uint8_t old = settings.BorderLine;
    settings.BorderLine = IsDlgButtonChecked(dialog, IDC_STYLE_BORDER) == BST_CHECKED ? 1 : 0;
    if (Refused(dialog, IDC_STYLE_BORDER)) {
        settings.BorderLine = old;
        ShowBorder(dialog, old);
    }
    Changed(dialog);
}

// Resets to 2-up, falling back to the list's first row if 2-up is missing. The default order is
// computed only after Nup is set, because DefaultOrderOf depends on the new class. The border
// comes from the default record when there is one.
void StyleDefault(HWND dialog, DocSettings& settings) {
    const DocSettings* defaults = GetDefaultDocSettings(StoredPageContext(dialog));
    settings.Nup = kNup2;
    if (!SelectComboValue(Item(dialog, IDC_NUP), settings.Nup))
        SendMessageW(Item(dialog, IDC_NUP), CB_SETCURSEL, 0, 0);
    settings.NupStyle = DefaultOrderOf(settings);
    FillOrderList(Item(dialog, IDC_STYLE_ORDER), settings);
    FixBindingCorner(settings);
    if (defaults)
        settings.BorderLine = defaults->BorderLine;
    ShowBorder(dialog, settings.BorderLine);
    EnableWindow(Item(dialog, IDC_STYLE_BORDER), TRUE);
    // Unlike MarkLayoutWritten, flag 1 is copied from the default record rather than set.
    if (defaults && GetOsVersionClass() >= kOsWindows2000) {
        settings.ReservedFlags2863[6] = 1;
        settings.ReservedFlags2863[3] = 1;
        settings.ReservedFlags2863[1] = defaults->ReservedFlags2863[1];
    }
    RunPageConstraintPass(dialog, Tooltip, kDialogId);
    Changed(dialog);
}

// Re-reads both lists and the box, so the record matches what is shown even after a refused change
// left the list restored.
void Confirm(HWND dialog, DocSettings& settings) {
    int32_t value = 0;
    if (SelectedComboValue(Item(dialog, IDC_NUP), &value))
        settings.Nup = static_cast<uint8_t>(value);
    if (SelectedComboValue(Item(dialog, IDC_STYLE_ORDER), &value))
        settings.NupStyle = static_cast<uint8_t>(value);
    settings.BorderLine = IsDlgButtonChecked(dialog, IDC_STYLE_BORDER) == BST_CHECKED ? 1 : 0;
    MarkLayoutWritten(settings);
    EndDialog(dialog, IDOK);
}

// Undoes every in-place edit made since Initialise; with no scratch record the edits stay.
void Cancel(HWND dialog, DocSettings& settings) {
    if (const DocSettings* scratch = GetScratchSettings(StoredPageContext(dialog)))
        settings = *scratch;
    EndDialog(dialog, IDCANCEL);
}

// Returns 1 for each command it acts on. Other lists' selection changes and any code other than
// BN_CLICKED return 0.
INT_PTR Commanded(HWND dialog, WORD control, WORD code) {
    DocSettings* settings = Settings(dialog);
    if (!settings)
        return 0;
    if (code == CBN_SELCHANGE && control == IDC_NUP)
        NupChanged(dialog, *settings);
    else if (code == CBN_SELCHANGE && control == IDC_STYLE_ORDER)
        OrderChanged(dialog, *settings);
    else if (code != BN_CLICKED)
        return 0;
    else if (control == IDOK)
        Confirm(dialog, *settings);
    else if (control == IDCANCEL)
        Cancel(dialog, *settings);
    else if (control == IDHELP)
        ShowHelp(dialog, HELP_CONTEXT, kHelpContext);
    else if (control == IDC_DEFAULT)
        StyleDefault(dialog, *settings);
    else if (control == IDC_STYLE_BORDER)
        BorderChanged(dialog, *settings);
    else
        return 0;
    return 1;
}

// Without a record, the lists draw from a zero-initialised DocSettings.
INT_PTR Drawn(HWND dialog, const DRAWITEMSTRUCT* item) {
    const PageContext* context = StoredPageContext(dialog);
    const DocSettings* settings = GetDocSettings(context);
    DocSettings none{};
    switch (item->CtlID) {
    case IDC_NUP:
        DrawNupItem(item, settings ? *settings : none);
        return TRUE;
    case IDC_STYLE_ORDER:
        DrawOrderItem(item, settings ? *settings : none);
        return TRUE;
    case IDC_PICTURE_PANE:
        PaintPagePreview(item->hDC, item->rcItem, context);
        return TRUE;
    }
    return DrawFrameItem(dialog, kDialogId, item);
}

// Rows of both owner-drawn lists are 32 high; any other control is left to the default measuring.
BOOL Measured(MEASUREITEMSTRUCT* item) {
    if (item->CtlID != IDC_NUP && item->CtlID != IDC_STYLE_ORDER)
        return FALSE;
    item->itemHeight = kItemHeight;
    return TRUE;
}

} // namespace

// Shows the dialog modally over the owner and returns its EndDialog result.
INT_PTR RunStyleSettingDialog(HWND owner, const PageContext* context) {
    return RunImageDialog(owner, context, IDD_QDIMG_NUP_STYLE, StyleSettingDialogProc);
}

INT_PTR CALLBACK StyleSettingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Context help is handled first and claims the message before any other dispatch.
    if (HandleControlHelp(kHelpPairs, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        return Initialise(dialog, lParam);
    case WM_COMMAND:
        if (!StoredPageContext(dialog))
            return 0;
        return Commanded(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM:
        return Drawn(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
        return Measured(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    }
    return 0;
}
