/*
 * Carries out the steps every page procedure shares around its own handling. At WM_INITDIALOG it
 * stores the context and sets the texts, and afterwards disables the permission list. It runs the
 * constraint engine for the whole page or for one control, and tells the sheet and plug-in of
 * changes and applies. OnConstrainedControlChange takes either a control id or a template id
 * shifted into the high half.
 */
#include "page_frame.h"

#include "control_texts.h"
#include "driver_callback.h"
#include "page_tooltips.h"
#include "settings_untitled.h"
#include "status_line.h"

#include "constraints/constraint_engine.h"
#include "constraints/hint_areas.h"
#include "preview/picture_panel.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// Document pages check only DM_NOPERMISSION; printer pages also refuse on bit 0 of the sheet
// flags, through CanEditSettings.
bool MayChange(const PageContext* context, const PageFrame& frame) {
    if (frame.documentPage)
        return !(GetSheetFlags(context) & DM_NOPERMISSION);
    return CanEditSettings(context);
}

// Three kinds of page use their own picture control; every other template uses the shared picture
// pane id.
int PicturePaneOf(int templateId) {
    switch (templateId) {
    case IDD_QUALITY:
        return IDC_QUALITY_PICTURE;
    case IDD_WATERMARK:
        return IDC_WATERMARK_PREVIEW;
    case IDD_CONFIGURE:
    case IDD_SETTINGS:
        return IDC_PRINTER_PICTURE;
    default:
        return IDC_PICTURE_PANE;
    }
}

} // namespace

PageContext* BeginPageInit(HWND page, LPARAM lParam, const PageFrame& frame, HWND* tooltip) {
    StorePageContext(page, lParam);
    PageContext* context = StoredPageContext(page);
    // The shared Property_0 texts go in before the page's own section.
    if (frame.documentPage)
        ApplyControlTexts(page, FindTextTable("Property_0"));
    ApplySectionTexts(page, frame.textSection);
    if (tooltip) {
        *tooltip = CreateTooltipWindow(page);
        // Hint areas are measured only when a tooltip window is made to show them.
        MeasureHintAreas(page);
    }
    ShowHintText(page, context, frame.templateId);
    return context;
}

void EndPageInit(HWND page, const PageFrame& frame) {
    if (!frame.permissionList || MayChange(StoredPageContext(page), frame))
        return;
    for (const int32_t* control = frame.permissionList; *control; ++control)
        EnableWindow(GetDlgItem(page, *control), FALSE);
}

void RunPageConstraintPass(HWND page, HWND tooltip, int templateId) {
    // A template id in the high 16 bits with a zero low half asks for the whole page's pass;
    // template 102 becomes 102 << 16.
    OnConstrainedControlChange(0, page, tooltip, static_cast<uint32_t>(templateId) << 16);
}

INT_PTR RefuseLeavingPage(HWND page, int control) {
    // With lParam 1, WM_NEXTDLGCTL takes wParam as the control's handle; DWLP_MSGRESULT TRUE keeps
    // the sheet on the page.
    SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(page, control)), 1);
    SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
    return TRUE;
}

void ApplyPage(HWND page) {
    NotifyDriverCallback(StoredPageContext(page), CPSUICB_REASON_APPLYNOW);
}

BOOL DrawFrameItem(HWND page, int templateId, const DRAWITEMSTRUCT* item) {
    int control = static_cast<int>(item->CtlID);
    if (control == IDC_HINT_ICON) {
        DrawHintIcon(page, item);
        return TRUE;
    }
    if (control == PicturePaneOf(templateId)) {
        PaintPicturePanel(templateId, page, item->hDC, item->rcItem, StoredPageContext(page));
        return TRUE;
    }
    if (FindHintArea(control)) {
        ShowHintIcon(page, control, item);
        return TRUE;
    }
    return FALSE;
}

BOOL CheckControlChange(const ControlChange& change) {
    uint32_t answer = OnConstrainedControlChange(0, change.page, change.tooltip,
                                                 static_cast<uint32_t>(change.control));
    // Any answer other than the two refusal codes counts as accepted.
    return answer != kConstraintDeclined && answer != kConstraintConflict;
}

void FinishControlChange(const ControlChange& change, BOOL changed) {
    ShowHintText(change.page, StoredPageContext(change.page), change.templateId);
    if (changed)
        MarkPageChanged(change.page, change.documentPage);
}

void MarkPageChanged(HWND page, bool documentPage) {
    // The sheet is the page's parent, and PSM_CHANGED enables its Apply button.
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    if (!documentPage)
        return;
    MarkSettingsUntitled(page, GetDocSettings(StoredPageContext(page)));
    RedrawPage(page);
}
