// The watermark edit dialog's numbers: size, angle and the two positions, each an edit with
// a spin, the positions also with a slider (the vertical one upside down against the value).
#pragma once

#include "watermark_edit_state.h"

#include <commctrl.h>

// One number edit: its control, range and the value a text that is no number falls back to.
struct NumberEdit {
    int control;
    int32_t minimum;
    int32_t maximum;
    int32_t fallback;
};
extern const NumberEdit kSizeEdit;
extern const NumberEdit kAngleEdit;
extern const NumberEdit kPositionXEdit;
extern const NumberEdit kPositionYEdit;

// The edit's number when its whole text is one (an optional '-' and digits); else false.
bool ReadEditNumber(HWND dialog, int control, int32_t* value);
// The edit's number when it lies in the range.
bool ReadNumberInRange(HWND dialog, const NumberEdit& edit, int32_t* value);
// Replaces a number out of range by the nearer bound and a text that is no number by the
// fallback.
void BringIntoRange(HWND dialog, const NumberEdit& edit);

// Limits, spin ranges and slider ranges; then the record's values into the controls.
void SetUpNumbers(HWND dialog);
void ShowNumbers(HWND dialog, const WatermarkRecord& record);

// EN_CHANGE and EN_KILLFOCUS of the number edits; false for another control.
bool NumberEdited(HWND dialog, int control, int notice);
// WM_HSCROLL / WM_VSCROLL of the sliders, and UDN_DELTAPOS of the position spins.
void PositionSliderMoved(HWND dialog, HWND slider);
void PositionSpinStepped(HWND dialog, const NMUPDOWN* step);

// The number, stored with its preview update, when the edit holds one in range; else false.
bool StoreNumber(HWND dialog, const NumberEdit& edit);
