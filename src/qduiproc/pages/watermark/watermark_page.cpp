// The Watermark page of the document sheet: the watermark printed on the job chosen from the
// shared and personal lists, its options, and the lists' upkeep.
#include "watermark_list_actions.h"
#include "watermark_list_box.h"
#include "watermark_page_steps.h"

#include "pages/favourites/easyset_area.h"
#include "pages/page_help.h"
#include "pages/page_procedures.h"
#include "pages/status_line.h"
#include "preview/summary/summary_panel.h"
#include "preview/view_toggle.h"
#include "preview/watermark/watermark_preview.h"
#include "settings/paper_area.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// Each custom colour slot of the work area is reset to this whenever the page is made.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Runs on WM_INITDIALOG. Both lists are read and a preview is made only when the context has a
// work area, and DestroyWatermarkPage frees them. The page is locked in either case, and returning
// 0 keeps the dialog manager from setting the default focus.
INT_PTR InitWatermarkPage(HWND page, LPARAM lParam) {
    PageContext* context =
        BeginPageInit(page, lParam, WatermarkPageFrame(), &WatermarkPageTooltip());
    if (UiWorkArea* work = GetUiWorkArea(context)) {
        LoadWatermarkLists(work, context);
        for (COLORREF& colour : work->CustomColors)
            colour = kWhite;
        work->Preview = CreateWatermarkPreview();
    }
    LockWatermarkPage(page);
    return 0;
}

// The preview takes the printable size of the document paper, not the output paper; when that size
// cannot be had, the preview keeps the paper it had.
void ShowPreviewPaper(const WatermarkPageRecords& records) {
    const DocSettings& settings = *records.settings;
    PaperArea area{};
    if (GetPaperPrintableArea(settings, settings.PaperSize, false, &area))
        SetPreviewPaperSize(records.work->Preview, settings.Orientation == DMORIENT_PORTRAIT,
                            area.width, area.length);
}

INT_PTR RefreshWatermarkPage(HWND page) {
    RunPageConstraintPass(page, WatermarkPageTooltip(), IDD_WATERMARK);
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    ShowHintText(page, records.context, IDD_WATERMARK);
    // The hint text is shown even without the records; everything below needs both the settings
    // and the work area.
    if (!records)
        return 0;
    ShowPreviewPaper(records);
    SetPreviewWatermark(records.work->Preview, records.settings->WatermarkRecord);
    // The rows are refilled before one of them is selected.
    FillWatermarkList(page, records.context);
    SelectWatermarkRow(page, records.settings);
    ShowWatermarkOptions(page, *records.settings);
    UpdateWatermarkButtons(page, records);
    LockWatermarkPage(page);
    return 0;
}

// The selected row's record into the settings; false when the row's record is gone.
bool TakeSelectedWatermark(HWND page, const WatermarkPageRecords& records) {
    int row = SelectedWatermarkRow(page);
    if (row < 0)
        return false;
    DocSettings& settings = *records.settings;
    // Choosing the row already held keeps the settings' record as it is instead of copying it from
    // the list again.
    if (row == settings.Watermark)
        return true;
    WatermarkRow chosen = WatermarkRowAt(page, row);
    // Kind 0 is the none row, which gets the blank new-watermark record. A list row whose record
    // cannot be found leaves the settings untouched.
    if (chosen.kind == 0) {
        FillNewWatermark(&settings.WatermarkRecord);
    } else if (const WatermarkRecord* record = WatermarkRowRecord(records.work, chosen)) {
        settings.WatermarkRecord = *record;
    } else {
        return false;
    }
    settings.Watermark = static_cast<uint16_t>(row);
    return true;
}

INT_PTR WatermarkSelectionChanged(HWND page) {
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    if (!records)
        return 0;
    DocSettings& settings = *records.settings;
    // The row and the record are both kept, so a change the constraints reject can be undone
    // whole.
    uint16_t keptRow = settings.Watermark;
    WatermarkRecord keptRecord = settings.WatermarkRecord;
    // A row whose record is gone makes the list box be refilled and fall back to row 0.
    if (!TakeSelectedWatermark(page, records)) {
        FillWatermarkList(page, records.context);
        settings.Watermark = 0;
        SelectWatermarkRow(page, &settings);
    }
    ControlChange change{page, WatermarkPageTooltip(), IDD_WATERMARK, IDC_WATERMARK_LIST, true};
    // On rejection the old row and record come back and the list box shows the old row again.
    // FinishControlChange is then told whether the row really changed.
    if (!CheckControlChange(change)) {
        settings.Watermark = keptRow;
        settings.WatermarkRecord = keptRecord;
        SelectWatermarkRow(page, &settings);
    }
    FinishControlChange(change, settings.Watermark != keptRow);
    ShowChosenWatermark(page, records);
    UpdateWatermarkButtons(page, records);
    return 1;
}

// Any id other than the first two lands on WM_Repeat, so only the three option ids may be passed,
// as WatermarkCommand does.
uint8_t* OptionField(DocSettings& settings, int control) {
    switch (control) {
    case IDC_WM_TRANSPARENT:
        return &settings.WM_Transparent;
    case IDC_WM_FIRST_PAGE:
        return &settings.WM_FirstPage;
    default:
        return &settings.WM_Repeat;
    }
}

INT_PTR WatermarkOptionChanged(HWND page, int control) {
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    if (!records)
        return 0;
    uint8_t* field = OptionField(*records.settings, control);
    // The box's state goes into the settings before the check, so the constraints see it. On
    // rejection the byte and the box both go back.
    uint8_t kept = *field;
    *field = IsDlgButtonChecked(page, control) == BST_CHECKED ? 1 : 0;
    ControlChange change{page, WatermarkPageTooltip(), IDD_WATERMARK, control, true};
    if (!CheckControlChange(change)) {
        *field = kept;
        CheckDlgButton(page, control, kept ? BST_CHECKED : BST_UNCHECKED);
    }
    bool changed = *field != kept;
    FinishControlChange(change, changed);
    // A change to the first-page option repaints nothing; the other two options repaint the
    // preview and the summary.
    if (changed && control != IDC_WM_FIRST_PAGE)
        ShowChosenWatermark(page, records);
    return 1;
}

INT_PTR WatermarkCommand(HWND page, WPARAM wParam) {
    if (!StoredPageContext(page))
        return 0;
    int control = LOWORD(wParam);
    switch (control) {
    case IDC_DEFAULT:
        return WatermarkDefault(page);
    case IDC_WM_TRANSPARENT:
    case IDC_WM_FIRST_PAGE:
    case IDC_WM_REPEAT:
        return WatermarkOptionChanged(page, control);
    case IDC_WM_ADD:
        return AddWatermark(page);
    case IDC_WM_EDIT:
        return EditWatermark(page);
    case IDC_WM_DELETE:
        return DeleteWatermark(page);
    case IDC_WATERMARK_LIST:
        // Of the list box's notifications, only a selection change is handled.
        return HIWORD(wParam) == LBN_SELCHANGE ? WatermarkSelectionChanged(page) : 0;
    default:
        return 0;
    }
}

INT_PTR WatermarkNotice(HWND page, const NMHDR* notice) {
    switch (notice->code) {
    case PSN_SETACTIVE:
        return RefreshWatermarkPage(page);
    case PSN_APPLY:
        ApplyPage(page);
        return 0;
    default:
        return 0;
    }
}

INT_PTR DrawWatermarkItem(HWND page, const DRAWITEMSTRUCT* item) {
    // Frame items are tried first, then the summary pane, then the list's rows; any other
    // owner-drawn control is left unhandled.
    if (DrawFrameItem(page, IDD_WATERMARK, item))
        return 1;
    if (item->CtlID == IDC_SUMMARY_PANE) {
        PaintSummaryIcons(item->hDC, item->rcItem, page, WatermarkPageTooltip());
        return 1;
    }
    if (item->CtlID != IDC_WATERMARK_LIST)
        return 0;
    DrawWatermarkListItem(item);
    return 1;
}

void DestroyWatermarkPage(HWND page) {
    UiWorkArea* work = GetUiWorkArea(StoredPageContext(page));
    if (!work)
        return;
    FreeWatermarkLists(work);
    LocalFree(work->Preview);
    work->Preview = nullptr;
}

} // namespace

INT_PTR CALLBACK Prc_DocWMarkProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // The favourites area and the printer-figure button see every message first, whatever follows.
    // A message that HandlePageHelp takes ends the handling here with TRUE.
    EasySetAreaProc(page, message, wParam, lParam);
    HandlePrinterFigureButton(IDD_WATERMARK, page, message, wParam, lParam);
    if (HandlePageHelp(page, IDD_WATERMARK, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        return InitWatermarkPage(page, lParam);
    case WM_COMMAND:
        return WatermarkCommand(page, wParam);
    case WM_NOTIFY:
        return WatermarkNotice(page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        return DrawWatermarkItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_DESTROY:
        DestroyWatermarkPage(page);
        return 0;
    default:
        return 0;
    }
}
