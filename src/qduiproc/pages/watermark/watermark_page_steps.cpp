/*
 * Holds what the Watermark page's handlers share: the one tooltip handle, the frame's description
 * with the controls it locks, the records looked up from the page's stored context, and the steps
 * that set the check boxes, enable the buttons and repaint the pictures. UpdateWatermarkButtons
 * reads the list counts and the selected row, so the page calls it after the list box and its
 * selection are brought up to date.
 */
#include "watermark_page_steps.h"

#include "watermark_list_box.h"

#include "pages/page_frame.h"
#include "preview/watermark/watermark_preview.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

#include <initializer_list>

namespace {

HWND Tooltip = nullptr;

// Zero ends the list of controls that the frame locks when the sheet gives no permission.
constexpr int32_t kPermissionList[] = {IDC_PICTURE_PANE,   IDC_SUMMARY_PANE,
                                       IDC_EASYSET_LIST,   IDC_EASYSET_SAVE,
                                       IDC_EASYSET_EDIT,   IDC_WATERMARK_LIST,
                                       IDC_WM_TRANSPARENT, IDC_WM_FIRST_PAGE,
                                       IDC_WM_REPEAT,      IDC_WM_ADD,
                                       IDC_WM_EDIT,        IDC_WM_DELETE,
                                       IDC_DEFAULT,        0};

void Check(HWND page, int control, uint8_t value) {
    CheckDlgButton(page, control, value ? BST_CHECKED : BST_UNCHECKED);
}

void Enable(HWND page, int control, bool enabled) {
    EnableWindow(GetDlgItem(page, control), enabled ? TRUE : FALSE);
}

// Row 0 (the none row) and no selection (-1) can never be deleted, and a personal row always can.
// A shared row can be deleted only past the built-in ones, with an open printer, and only by an
// administrator.
bool MayDelete(const WatermarkRow& row, int listRow, const WatermarkPageRecords& records,
               bool administrator) {
    if (listRow <= 0)
        return false;
    if (row.kind == kWatermarkPersonal)
        return true;
    return row.kind == kWatermarkShared && row.index >= BuiltInWatermarkCount() &&
           GetPrinterHandle(records.context) && administrator;
}

} // namespace

HWND& WatermarkPageTooltip() {
    return Tooltip;
}

const PageFrame& WatermarkPageFrame() {
    static constexpr PageFrame frame{IDD_WATERMARK, "Property_5", true, kPermissionList};
    return frame;
}

WatermarkPageRecords WatermarkRecordsOf(HWND page) {
    PageContext* context = StoredPageContext(page);
    return WatermarkPageRecords{context, GetDocSettings(context), GetUiWorkArea(context)};
}

void ShowWatermarkOptions(HWND page, const DocSettings& settings) {
    Check(page, IDC_WM_TRANSPARENT, settings.WM_Transparent);
    Check(page, IDC_WM_FIRST_PAGE, settings.WM_FirstPage);
    Check(page, IDC_WM_REPEAT, settings.WM_Repeat);
}

void UpdateWatermarkButtons(HWND page, const WatermarkPageRecords& records) {
    bool chosen = records.settings->Watermark != 0;
    for (int option : {IDC_WM_TRANSPARENT, IDC_WM_FIRST_PAGE, IDC_WM_REPEAT})
        Enable(page, option, chosen);
    bool administrator = AdministersPagePrinter(records.context);
    bool sharedFull = SharedWatermarkList(records.work).Full();
    bool personalFull = PersonalWatermarkList(records.work).Full();
    // An administrator may add to either list, so Add stays on unless both lists are full; for
    // example, shared at 30 of 30 with personal at 5 of 20 still allows it. Anyone else needs room
    // in the personal list.
    Enable(page, IDC_WM_ADD, administrator ? !(sharedFull && personalFull) : !personalFull);
    int listRow = SelectedWatermarkRow(page);
    Enable(page, IDC_WM_EDIT, listRow > 0);
    Enable(page, IDC_WM_DELETE,
           MayDelete(WatermarkRowAt(page, listRow), listRow, records, administrator));
}

void ShowChosenWatermark(HWND page, const WatermarkPageRecords& records) {
    SetPreviewWatermark(records.work->Preview, records.settings->WatermarkRecord);
    InvalidateRect(GetDlgItem(page, IDC_WATERMARK_PREVIEW), nullptr, FALSE);
    InvalidateRect(GetDlgItem(page, IDC_SUMMARY_PANE), nullptr, FALSE);
}

void LockWatermarkPage(HWND page) {
    EndPageInit(page, WatermarkPageFrame());
}
