/*
 * Provides the Quality property page's dialog procedure and the page-level handlers it routes to:
 * set-up, activation, leaving, apply, commands and owner drawing. Prc_DocQualityProc hands every
 * message to RouteDocumentPageMessage, together with a table of these handlers, and commands go on
 * to the change handlers declared in quality_page.h. Each activation reruns the constraint pass,
 * refills the exposure list and redraws the controls from the record. Leaving the page writes the
 * controls back into the record. The tooltip made at set-up is kept in one file-level handle,
 * which is shared through QualityTooltip.
 */
#include "quality_page.h"

#include "document_page_messages.h"
#include "option_lists.h"

#include "pages/page_frame.h"
#include "pages/page_procedures.h"
#include "pages/status_line.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// The page's controls for the frame, ended by a 0 entry.
constexpr int32_t kPermissionList[] = {
    IDC_PICTURE_PANE,   IDC_SUMMARY_PANE, IDC_EASYSET_LIST, IDC_EASYSET_SAVE,  IDC_EASYSET_EDIT,
    IDC_EXPOSURE,       IDC_COLOR,        IDC_GRAYSCALE,    IDC_ADJUST_SIMPLE, IDC_ADJUST_DETAILED,
    IDC_ADJUST_SETTING, IDC_GLOSSY,       IDC_FONT_SETTING, IDC_DEFAULT,       0};
constexpr PageFrame kFrame = {IDD_QUALITY, "Property_6", true, kPermissionList};
// Height in pixels of each owner-drawn exposure row, answered in MeasureItem.
constexpr int kExposureItemHeight = 32;

// Filled by BeginPageInit at WM_INITDIALOG; it stays null until then.
HWND Tooltip = nullptr;

void InitDialog(HWND page, LPARAM lParam) {
    BeginPageInit(page, lParam, kFrame, &Tooltip);
    // Glossy printing is not offered: the box and its mark stay hidden while the box still
    // follows the record.
    ShowWindow(GetDlgItem(page, IDC_GLOSSY), SW_HIDE);
    ShowWindow(GetDlgItem(page, IDC_GLOSSY_MARK), SW_HIDE);
    EndPageInit(page, kFrame);
}

void Refresh(HWND page) {
    PageContext* context = StoredPageContext(page);
    // The constraint pass runs before the hint text and the controls are shown, so both show the
    // state it leaves.
    RunPageConstraintPass(page, Tooltip, IDD_QUALITY);
    ShowHintText(page, context, IDD_QUALITY);
    // The list is refilled on each activation before the record's exposure is selected in it,
    // because ShowQualityChoices only selects.
    FillExposureList(page);
    if (DocSettings* settings = GetDocSettings(context))
        ShowQualityChoices(page, *settings);
    EndPageInit(page, kFrame);
}

bool Checked(HWND page, int control) {
    return IsDlgButtonChecked(page, control) == BST_CHECKED;
}

// Copies all four controls back into the record as the page loses activation, with the same
// mapping as the click handlers; an exposure list with no selection leaves Exposure as it was.
void Validate(HWND page) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return;
    int32_t exposure;
    if (SelectedItemId(GetDlgItem(page, IDC_EXPOSURE), &exposure))
        settings->Exposure = static_cast<uint8_t>(exposure);
    settings->SelectColor = Checked(page, IDC_COLOR) ? 0 : 1;
    settings->QualityAdjustMode = Checked(page, IDC_ADJUST_DETAILED) ? 1 : 0;
    settings->GlossyMode = Checked(page, IDC_GLOSSY) ? 1 : 0;
}

// Every notification answers 0; codes other than these three are ignored.
INT_PTR Notified(HWND page, const NMHDR* notice) {
    switch (notice->code) {
    case PSN_SETACTIVE:
        Refresh(page);
        return 0;
    case PSN_KILLACTIVE:
        Validate(page);
        return 0;
    case PSN_APPLY:
        ApplyPage(page);
        return 0;
    }
    return 0;
}

INT_PTR Command(HWND page, int control, int code) {
    switch (control) {
    case IDC_DEFAULT:
        return QualityDefault(page);
    case IDC_COLOR:
    case IDC_GRAYSCALE:
    case IDC_ADJUST_SIMPLE:
    case IDC_ADJUST_DETAILED:
        // Radios and buttons act on BN_CLICKED only; any other notification answers 0.
        return code == BN_CLICKED ? QualityRadioChanged(page, control) : 0;
    case IDC_GLOSSY:
        return code == BN_CLICKED ? GlossyChanged(page) : 0;
    case IDC_ADJUST_SETTING:
        return code == BN_CLICKED ? AdjustmentButton(page) : 0;
    case IDC_FONT_SETTING:
        return code == BN_CLICKED ? FontButton(page) : 0;
    case IDC_EXPOSURE:
        // The exposure list acts only when its selection changes.
        return code == CBN_SELCHANGE ? ExposureChanged(page) : 0;
    }
    return 0;
}

// The exposure list draws its own rows; every other owner-drawn item goes to the shared frame
// drawing for the Quality id.
INT_PTR DrawItem(HWND page, const DRAWITEMSTRUCT* item) {
    if (item->CtlID == IDC_EXPOSURE) {
        DrawExposureItem(page, item);
        return TRUE;
    }
    return DrawFrameItem(page, IDD_QUALITY, item);
}

INT_PTR MeasureItem(MEASUREITEMSTRUCT* item) {
    // Only the exposure combo box is measured; FALSE leaves every other item to its default
    // height.
    if (item->CtlType != ODT_COMBOBOX || item->CtlID != IDC_EXPOSURE)
        return FALSE;
    item->itemHeight = kExposureItemHeight;
    return TRUE;
}

} // namespace

HWND QualityTooltip() {
    return Tooltip;
}

INT_PTR CALLBACK Prc_DocQualityProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // Pairs the Quality id with the handlers above and QualityTooltip; RouteDocumentPageMessage
    // picks which handler each message reaches.
    static constexpr DocumentPageProcs kProcs = {IDD_QUALITY, InitDialog, Notified,      DrawItem,
                                                 MeasureItem, Command,    QualityTooltip};
    return RouteDocumentPageMessage(kProcs, page, message, wParam, lParam);
}
