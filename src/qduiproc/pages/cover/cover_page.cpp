/*
 * Runs the Cover Page property page. On each activation it reruns the constraint pass, refills the
 * six lists, applies the copies rule and selects the stored values. On leaving, it writes every
 * list's choice into DocSettings. Each combo change is written at once, checked, and put back if
 * refused. Default copies only the fields that differ from the defaults. One static tooltip handle
 * is shared by every handler, and all messages are routed through RouteDocumentPageMessage.
 */
#include "cover_page.h"

#include "constraints/feature_lookup.h"
#include "pages/page_frame.h"
#include "pages/page_procedures.h"
#include "pages/quality/document_page_messages.h"
#include "pages/quality/option_lists.h"
#include "pages/status_line.h"
#include "preview/picture_panel.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// The page's controls, handed to the frame; the list ends at 0.
constexpr int32_t kPermissionList[] = {IDC_PICTURE_PANE,
                                       IDC_SUMMARY_PANE,
                                       IDC_EASYSET_LIST,
                                       IDC_EASYSET_SAVE,
                                       IDC_EASYSET_EDIT,
                                       IDC_FRONT_COVER,
                                       IDC_FRONT_COVER_TRAY,
                                       IDC_BACK_COVER,
                                       IDC_BACK_COVER_TRAY,
                                       IDC_INTERLEAVE,
                                       IDC_INTERLEAVE_TRAY,
                                       IDC_DEFAULT,
                                       0};
constexpr PageFrame kFrame = {IDD_COVER_PAGE, "Property_3", true, kPermissionList};
constexpr int kCoverItemHeight = 32;
constexpr int kTrayItemHeight = 16;
// Cover rows that the lists do not offer.
constexpr int32_t kHiddenCoverRows[] = {3, 4};

// Set by BeginPageInit and used by every constraint pass and control change of the page.
HWND Tooltip = nullptr;

HWND CoverTooltip() {
    return Tooltip;
}

int ItemHeight(const CoverList& list) {
    return list.kind == CoverListKind::Cover ? kCoverItemHeight : kTrayItemHeight;
}

void FillCoverList(HWND page, const CoverList& entry) {
    HWND list = GetDlgItem(page, entry.list);
    if (entry.kind == CoverListKind::Tray) {
        // Tray lists hide no rows and pass an item height of 0.
        FillOptionList(list, {entry.table, {}, 0});
        return;
    }
    // Index -1 sets the height of the combo's selection field to match the cover items.
    SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), kCoverItemHeight);
    FillOptionList(
        list,
        {entry.table, {kHiddenCoverRows[0], kHiddenCoverRows[1], entry.left}, kCoverItemHeight});
}

bool InterleaveDisabledByRules() {
    uint32_t row = FindFeatureByKeyword(u"OHP_Interleave");
    return row != kNoFeatureRow && FeatureTable[row].disabled;
}

// Interleaving cannot go with several uncollated copies: the interleave is off and its list
// disabled, without this counting as a change. Once the copies allow it again, the list is
// enabled unless a rule keeps it disabled.
void ApplyCopiesRule(HWND page, DocSettings& settings) {
    // For example, Copies 3 with Collate 0 clears the interleave and disables its list. With
    // Copies 1, only the feature rules decide.
    bool uncollated = settings.Copies > 1 && settings.Collate == 0;
    if (uncollated)
        settings.OHP_Interleave = 0;
    EnableWindow(GetDlgItem(page, IDC_INTERLEAVE), !uncollated && !InterleaveDisabledByRules());
}

void SelectCoverValue(HWND page, const DocSettings& settings, const CoverList& entry) {
    SelectItemById(GetDlgItem(page, entry.list), ReadCoverField(settings, entry));
}

void Refresh(HWND page) {
    PageContext* context = StoredPageContext(page);
    RunPageConstraintPass(page, Tooltip, IDD_COVER_PAGE);
    ShowHintText(page, context, IDD_COVER_PAGE);
    for (const CoverList& entry : CoverLists())
        FillCoverList(page, entry);
    if (DocSettings* settings = GetDocSettings(context)) {
        // The copies rule runs before the values are selected, so a cleared interleave shows as 0.
        ApplyCopiesRule(page, *settings);
        for (const CoverList& entry : CoverLists())
            SelectCoverValue(page, *settings, entry);
    }
    EndPageInit(page, kFrame);
}

// Stops at the first list without a choice, which keeps the sheet on the page.
INT_PTR Validate(HWND page) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return 0;
    for (const CoverList& entry : CoverLists()) {
        int32_t chosen;
        // Fields of the lists before the refused one are already written.
        if (!SelectedItemId(GetDlgItem(page, entry.list), &chosen))
            return RefuseLeavingPage(page, entry.list);
        WriteCoverField(*settings, entry, chosen);
    }
    return 0;
}

INT_PTR CoverComboChanged(HWND page, const CoverList& entry) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return 1;
    HWND list = GetDlgItem(page, entry.list);
    // The old value is kept so that a refused change can restore both the field and the selection.
    int32_t old = ReadCoverField(*settings, entry);
    int32_t chosen;
    // Without a selection the field stays as it was, but the change is still checked.
    if (SelectedItemId(list, &chosen))
        WriteCoverField(*settings, entry, chosen);
    ControlChange change = {page, Tooltip, IDD_COVER_PAGE, entry.list, true};
    if (!CheckControlChange(change)) {
        WriteCoverField(*settings, entry, old);
        SelectItemById(list, old);
    }
    // Compares the final field with the old value, so a refused change reports nothing changed.
    FinishControlChange(change, ReadCoverField(*settings, entry) != old);
    RedrawPage(page);
    return 1;
}

INT_PTR CoverPageDefault(HWND page) {
    PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    const DocSettings* defaults = GetDefaultDocSettings(context);
    if (!settings || !defaults)
        return 0;
    bool copied = false;
    for (const CoverList& entry : CoverLists()) {
        int32_t value = ReadCoverField(*defaults, entry);
        // Only fields that differ from the defaults are written and reselected; copied tells
        // FinishPageDefault whether anything changed.
        if (ReadCoverField(*settings, entry) == value)
            continue;
        WriteCoverField(*settings, entry, value);
        SelectCoverValue(page, *settings, entry);
        copied = true;
    }
    return FinishPageDefault(page, Tooltip, IDD_COVER_PAGE, copied);
}

void InitDialog(HWND page, LPARAM lParam) {
    BeginPageInit(page, lParam, kFrame, &Tooltip);
    // The lists are filled only on PSN_SETACTIVE, through Refresh.
    EndPageInit(page, kFrame);
}

INT_PTR Notified(HWND page, const NMHDR* notice) {
    switch (notice->code) {
    case PSN_SETACTIVE:
        Refresh(page);
        return 0;
    case PSN_KILLACTIVE:
        return Validate(page);
    case PSN_APPLY:
        ApplyPage(page);
        return 0;
    }
    return 0;
}

INT_PTR Command(HWND page, int control, int code) {
    if (control == IDC_DEFAULT)
        return CoverPageDefault(page);
    const CoverList* entry = FindCoverList(control);
    // Only selection changes of the six lists are handled here.
    if (!entry || code != CBN_SELCHANGE)
        return 0;
    return CoverComboChanged(page, *entry);
}

INT_PTR DrawItem(HWND page, const DRAWITEMSTRUCT* item) {
    const CoverList* entry = FindCoverList(static_cast<int>(item->CtlID));
    if (!entry)
        return DrawFrameItem(page, IDD_COVER_PAGE, item);
    if (entry->kind == CoverListKind::Cover)
        DrawCoverTypeItem(*entry, item);
    else
        DrawCoverTrayItem(*entry, item);
    return TRUE;
}

INT_PTR MeasureItem(MEASUREITEMSTRUCT* item) {
    const CoverList* entry = FindCoverList(static_cast<int>(item->CtlID));
    // Only cover-list combo boxes get a height: 32 for cover lists, 16 for tray lists.
    if (item->CtlType != ODT_COMBOBOX || !entry)
        return FALSE;
    item->itemHeight = ItemHeight(*entry);
    return TRUE;
}

} // namespace

// Hands every message to the shared document-page router with this page's handlers.
INT_PTR CALLBACK Prc_DocCoverPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    static constexpr DocumentPageProcs kProcs = {IDD_COVER_PAGE, InitDialog, Notified,    DrawItem,
                                                 MeasureItem,    Command,    CoverTooltip};
    return RouteDocumentPageMessage(kProcs, page, message, wParam, lParam);
}
