/*
 * Shows the Basics record in the page's controls and reads it back when the page is left.
 * BasicsRefresh runs the page's constraint pass, then fills and selects every control through
 * ShowBasicsControls, then fixes the layout for the orientation. BasicsValidate corrects the
 * number edits and stores both papers through WritePaperSize and UpdatePaperGeometry. It then
 * reads the remaining controls, refusing to leave while zoom or copies are out of range.
 */
#include "basics_handlers.h"
#include "basics_lists.h"
#include "basics_paper.h"
#include "dialog_controls.h"

#include "pages/status_line.h"

#include <page_control_ids.h>

namespace {

// The option lists are filled and then selected in this order, each with its record value from
// OptionListValue.
constexpr int kOptionLists[] = {IDC_OUTPUT_SIZE, IDC_IN_TRAY, IDC_OUT_TRAY, IDC_PAPER_TYPE,
                                IDC_STORE_JOB};

int32_t OptionListValue(const DocSettings& settings, int control) {
    switch (control) {
    case IDC_OUTPUT_SIZE:
        return settings.OutPaperSize;
    case IDC_IN_TRAY:
        return settings.InTray;
    case IDC_OUT_TRAY:
        return settings.OutTray;
    case IDC_PAPER_TYPE:
        return settings.PaperType;
    default:
        // Among kOptionLists, only IDC_STORE_JOB reaches this default.
        return settings.JobRetention;
    }
}

// Both bounds from NumberEditRange are inclusive: with 25 and 400, the values 25 and 400 pass and
// 401 fails.
bool InRange(int edit, int32_t value) {
    int32_t minimum, maximum;
    NumberEditRange(edit, &minimum, &maximum);
    return value >= minimum && value <= maximum;
}

} // namespace

void ShowOrientation(HWND page, uint8_t orientation) {
    // Any other orientation value leaves both radios as they are.
    if (orientation == kOrientationPortrait || orientation == kOrientationLandscape)
        CheckRadioPair(page, IDC_PORTRAIT, IDC_LANDSCAPE, orientation == kOrientationPortrait);
}

void ShowBasicsControls(const BasicsRecords& records) {
    // Filling comes before selecting, because SelectItemByData finds items by their data.
    FillPaperSizeList(records.page, *records.state);
    for (int control : kOptionLists)
        FillBasicsOptionList(records.page, control);
    SelectBasicsControls(records);
}

void SelectBasicsControls(const BasicsRecords& records) {
    HWND page = records.page;
    const DocSettings& settings = *records.settings;
    SelectPaperSize(records);
    for (int control : kOptionLists)
        SelectItemByData(page, control, OptionListValue(settings, control));
    // A nonzero Zoom means automatic, which checks the first radio and disables the zoom edit.
    CheckRadioPair(page, IDC_ZOOM_AUTO, IDC_ZOOM_MANUAL, settings.Zoom != 0);
    ShowQuietNumber(records, IDC_ZOOM, IDC_ZOOM_SPIN, settings.ZoomNum);
    ShowOrientation(page, settings.Orientation);
    ShowQuietNumber(records, IDC_COPIES, IDC_COPIES_SPIN, settings.Copies);
    SetChecked(page, IDC_COLLATE, settings.Collate != 0);
    SetChecked(page, IDC_OFFSET, settings.JobOffset != 0);
    EnableZoomEdit(page, settings.Zoom == 0);
}

void EnableZoomEdit(HWND page, bool manual) {
    EnableWindow(GetDlgItem(page, IDC_ZOOM), manual);
    EnableWindow(GetDlgItem(page, IDC_ZOOM_SPIN), manual);
}

void BasicsRefresh(HWND page) {
    BasicsRecords records;
    if (!ReachBasicsRecords(page, &records))
        return;
    // The constraint pass runs before the controls show the record.
    RunPageConstraintPass(page, records.state->tooltip, kBasicsPageId);
    ShowHintText(page, records.context, kBasicsPageId);
    ShowBasicsControls(records);
    FixLayoutAfterOrientation(records);
    EndPageInit(page, kBasicsFrame);
}

INT_PTR BasicsValidate(HWND page) {
    BasicsRecords records;
    if (!ReachBasicsRecords(page, &records))
        return 0;
    DocSettings& settings = *records.settings;
    CorrectNumberEdit(records, IDC_ZOOM, true);
    CorrectNumberEdit(records, IDC_COPIES, true);
    // The original paper is stored first, so the single UpdatePaperGeometry below sees both
    // papers.
    WritePaperSize(records);
    LRESULT out = settings.OutPaperSize;
    SelectedItemData(page, IDC_OUTPUT_SIZE, &out);
    settings.OutPaperSize = static_cast<int16_t>(out);
    UpdatePaperGeometry(records.context);
    settings.Zoom = IsChecked(page, IDC_ZOOM_AUTO) ? 1 : 0;
    int32_t zoom = 0;
    // A bad zoom leaves the fields read after it holding their old values.
    if (!ReadEditNumber(page, IDC_ZOOM, false, &zoom) || !InRange(IDC_ZOOM, zoom))
        return RefuseLeavingPage(page, IDC_ZOOM);
    settings.ZoomNum = static_cast<int16_t>(zoom);
    ReadOrientation(records);
    ReadMediaType(records);
    ReadTray(records, IDC_IN_TRAY);
    ReadTray(records, IDC_OUT_TRAY);
    int32_t copies = 0;
    if (!ReadEditNumber(page, IDC_COPIES, true, &copies) || !InRange(IDC_COPIES, copies))
        return RefuseLeavingPage(page, IDC_COPIES);
    ReadCopies(records);
    ReadCheckBox(records, IDC_COLLATE);
    ReadCheckBox(records, IDC_OFFSET);
    LRESULT method = 0;
    // With no store-job selection, TRUE is returned before JobRetention and BasicsExtraFlag are
    // written.
    if (!SelectedItemData(page, IDC_STORE_JOB, &method)) {
        SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    settings.JobRetention = static_cast<uint8_t>(method);
    settings.BasicsExtraFlag = 0;
    return 0;
}
