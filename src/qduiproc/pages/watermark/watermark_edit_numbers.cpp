/*
 * Handles the watermark edit dialog's size, angle and two position edits, with their spins and the
 * position sliders. Typing stores a value into the record and preview only while the text parses
 * and lies in range; leaving an edit clamps its text, and OK does the same through BringIntoRange
 * before StoreNumber. Sliders, spins and edits are kept in step here: a slider move sets the spin,
 * a spin step sets the slider, and an edited position sets the slider. The Y slider always holds
 * the negated Y value.
 */
#include "watermark_edit_numbers.h"

#include "pages/number_text.h"
#include "preview/watermark/watermark_preview.h"

#include <commctrl.h>
#include <common/watermark_dialog_ids.h>

#include <algorithm>

// Control, minimum, maximum and fallback, with both bounds inclusive: size runs from 7 to 600 and
// falls back to 72.
const NumberEdit kSizeEdit = {IDC_WME_SIZE, 7, 600, 72};
const NumberEdit kAngleEdit = {IDC_WME_ANGLE, -180, 180, 0};
const NumberEdit kPositionXEdit = {IDC_WME_X, -100, 100, 0};
const NumberEdit kPositionYEdit = {IDC_WME_Y, -100, 100, 0};

namespace {

// Edit text buffer in WCHARs, so at most 15 characters are read.
constexpr int kTextChars = 16;
constexpr int kSliderPage = 10;

// Typing limits: three digits reach 600, and four characters reach -180 or -100.
constexpr int kSizeDigits = 3;
constexpr int kSignedDigits = 4;

void SetUpNumber(HWND dialog, const NumberEdit& edit, int spin, int limit) {
    // EM_LIMITTEXT caps the characters typed; UDM_SETRANGE32 takes the low bound in wParam and the
    // high bound in lParam.
    SendDlgItemMessageW(dialog, edit.control, EM_LIMITTEXT, limit, 0);
    SendDlgItemMessageW(dialog, spin, UDM_SETRANGE32, static_cast<WPARAM>(edit.minimum),
                        edit.maximum);
}

void SetUpSlider(HWND dialog, int slider) {
    // Both sliders take the X edit's range, which equals the Y range.
    SendDlgItemMessageW(dialog, slider, TBM_SETRANGEMIN, FALSE, kPositionXEdit.minimum);
    SendDlgItemMessageW(dialog, slider, TBM_SETRANGEMAX, TRUE, kPositionXEdit.maximum);
    SendDlgItemMessageW(dialog, slider, TBM_SETPAGESIZE, 0, kSliderPage);
    SendDlgItemMessageW(dialog, slider, TBM_SETLINESIZE, 0, 1);
}

void SetSlider(HWND dialog, int slider, int32_t position) {
    SendDlgItemMessageW(dialog, slider, TBM_SETPOS, TRUE, position);
}

void SetSpin(HWND dialog, int spin, int32_t position) {
    SendDlgItemMessageW(dialog, spin, UDM_SETPOS32, 0, position);
}

// Stores the number in its field of the record and shows it in the preview.
void Store(HWND dialog, const NumberEdit& edit, int32_t value) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records)
        return;
    WatermarkRecord& record = records.Record();
    WatermarkPreview* preview = records.work->Preview;
    // Size and angle send the whole record to the preview, while the positions have their own
    // setters; any control other than size, angle and X is taken as Y.
    if (edit.control == IDC_WME_SIZE) {
        record.PointSize = static_cast<uint16_t>(value);
        SetPreviewWatermark(preview, record);
    } else if (edit.control == IDC_WME_ANGLE) {
        record.Angle = static_cast<int16_t>(value);
        SetPreviewWatermark(preview, record);
    } else if (edit.control == IDC_WME_X) {
        record.PositionX = value;
        SetPreviewPositionX(preview, value);
    } else {
        record.PositionY = value;
        SetPreviewPositionY(preview, value);
    }
    RepaintEditPreview(dialog);
}

const NumberEdit* EditOf(int control) {
    for (const NumberEdit* edit : {&kSizeEdit, &kAngleEdit, &kPositionXEdit, &kPositionYEdit})
        if (edit->control == control)
            return edit;
    return nullptr;
}

void NumberChanged(HWND dialog, const NumberEdit& edit) {
    // Angle and the positions are filtered as they are typed; size is read unfiltered.
    if (edit.control != IDC_WME_SIZE) {
        WCHAR text[kTextChars] = {};
        GetDlgItemTextW(dialog, edit.control, text, kTextChars);
        FilterNumericEdit(dialog, edit.control, text, TRUE, FALSE);
    }
    int32_t value = 0;
    // An unparsable or out-of-range text leaves the record, preview and slider as they were until
    // the edit loses focus.
    if (!ReadNumberInRange(dialog, edit, &value))
        return;
    Store(dialog, edit, value);
    if (edit.control == IDC_WME_X)
        SetSlider(dialog, IDC_WME_X_SLIDER, value);
    else if (edit.control == IDC_WME_Y)
        SetSlider(dialog, IDC_WME_Y_SLIDER, -value);
}

void NumberLeft(HWND dialog, const NumberEdit& edit) {
    // Clamping may rewrite the text, whose change notice then stores the clamped value; the empty
    // lambda has nothing to put back, and on refusal the focus returns to the edit.
    BringIntoRange(dialog, edit);
    bool accepted = CheckWatermarkEdit(dialog, edit.control, [] {});
    if (accepted)
        return;
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, edit.control)),
                 TRUE);
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1);
}

} // namespace

bool ReadEditNumber(HWND dialog, int control, int32_t* value) {
    WCHAR text[kTextChars] = {};
    GetDlgItemTextW(dialog, control, text, kTextChars);
    const WCHAR* at = text;
    // Accepted is an optional leading '-', then one or more digits and nothing else; '', '-',
    // '+5', ' 5' and '1.5' all fail.
    bool negative = *at == u'-';
    if (negative)
        ++at;
    if (*at == 0)
        return false;
    int64_t number = 0;
    for (; *at; ++at) {
        if (*at < u'0' || *at > u'9')
            return false;
        // Saturates at INT32_MAX before the sign is applied, so '99999999999' reads 2147483647 and
        // '-99999999999' reads -2147483647.
        number = std::min<int64_t>(number * 10 + (*at - u'0'), INT32_MAX);
    }
    *value = static_cast<int32_t>(negative ? -number : number);
    return true;
}

bool ReadNumberInRange(HWND dialog, const NumberEdit& edit, int32_t* value) {
    int32_t number = 0;
    if (!ReadEditNumber(dialog, edit.control, &number) || number < edit.minimum ||
        number > edit.maximum)
        return false;
    *value = number;
    return true;
}

void BringIntoRange(HWND dialog, const NumberEdit& edit) {
    int32_t number = 0;
    // Examples for size: '900' shows 600, 'abc' shows 72 and '0' shows 7.
    int32_t shown = ReadEditNumber(dialog, edit.control, &number)
                        ? std::clamp(number, edit.minimum, edit.maximum)
                        : edit.fallback;
    int32_t current = 0;
    // A text that already reads as the target, such as '072' for 72, is left as typed, so no
    // rewrite and no change notice follow.
    if (ReadEditNumber(dialog, edit.control, &current) && current == shown)
        return;
    SetDlgItemInt(dialog, edit.control, static_cast<UINT>(shown), TRUE);
}

void SetUpNumbers(HWND dialog) {
    SetUpNumber(dialog, kSizeEdit, IDC_WME_SIZE_SPIN, kSizeDigits);
    SetUpNumber(dialog, kAngleEdit, IDC_WME_ANGLE_SPIN, kSignedDigits);
    SetUpNumber(dialog, kPositionXEdit, IDC_WME_X_SPIN, kSignedDigits);
    SetUpNumber(dialog, kPositionYEdit, IDC_WME_Y_SPIN, kSignedDigits);
    SetUpSlider(dialog, IDC_WME_X_SLIDER);
    SetUpSlider(dialog, IDC_WME_Y_SLIDER);
}

void ShowNumbers(HWND dialog, const WatermarkRecord& record) {
    SetSpin(dialog, IDC_WME_SIZE_SPIN, record.PointSize);
    SetSpin(dialog, IDC_WME_ANGLE_SPIN, record.Angle);
    int32_t x = record.PositionX;
    int32_t y = record.PositionY;
    SetSpin(dialog, IDC_WME_X_SPIN, x);
    SetSlider(dialog, IDC_WME_X_SLIDER, x);
    SetSpin(dialog, IDC_WME_Y_SPIN, y);
    // Negated, so a Y of 30 puts the vertical slider at -30, nearer its top end.
    SetSlider(dialog, IDC_WME_Y_SLIDER, -y);
}

bool NumberEdited(HWND dialog, int control, int notice) {
    const NumberEdit* edit = EditOf(control);
    if (!edit)
        return false;
    if (notice == EN_CHANGE)
        NumberChanged(dialog, *edit);
    else if (notice == EN_KILLFOCUS)
        NumberLeft(dialog, *edit);
    // Every notice from a number edit is claimed, whether it is handled or not.
    return true;
}

void PositionSliderMoved(HWND dialog, HWND slider) {
    auto position = static_cast<int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0));
    // Any slider other than the X one is treated as the Y slider.
    bool horizontal = slider == GetDlgItem(dialog, IDC_WME_X_SLIDER);
    const NumberEdit& edit = horizontal ? kPositionXEdit : kPositionYEdit;
    SetSpin(dialog, horizontal ? IDC_WME_X_SPIN : IDC_WME_Y_SPIN,
            horizontal ? position : -position);
    int32_t value = 0;
    // The value stored is read back from the edit, not from the slider, so it must parse and lie
    // in range.
    if (ReadNumberInRange(dialog, edit, &value))
        Store(dialog, edit, value);
}

void PositionSpinStepped(HWND dialog, const NMUPDOWN* step) {
    // The position the spin is about to take; the slider follows it, negated for Y.
    int32_t position = step->iPos + step->iDelta;
    if (step->hdr.idFrom == IDC_WME_X_SPIN)
        SetSlider(dialog, IDC_WME_X_SLIDER, position);
    else if (step->hdr.idFrom == IDC_WME_Y_SPIN)
        SetSlider(dialog, IDC_WME_Y_SLIDER, -position);
}

bool StoreNumber(HWND dialog, const NumberEdit& edit) {
    int32_t value = 0;
    if (!ReadNumberInRange(dialog, edit, &value))
        return false;
    Store(dialog, edit, value);
    return true;
}
