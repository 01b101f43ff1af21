// The watermark edit dialog's lists and the sharing choice: face, style, colour (with the
// colour chooser behind its custom row) and frame, and the list the watermark belongs to.
#pragma once

#include "watermark_edit_state.h"

// Fills the four lists; the custom colour row carries the record's colour when that is a
// chosen one. Answers the number of faces offered.
size_t FillWatermarkChoices(HWND dialog, const WatermarkRecord& record);
// Selects the record's face (by exact text; none when no row has it), style, frame and colour.
void ShowChoices(HWND dialog, const WatermarkRecord& record);
// Selects the colour's row; with no such row the custom row takes the colour (in the chosen
// form when it is a preset form, so that choosing the row still opens the colour chooser).
void SelectColorRow(HWND dialog, COLORREF colour);
// The radios from the mode's kind.
void ShowSharing(HWND dialog, uint32_t kind);

// CBN_SELCHANGE of the four lists and BN_CLICKED of the two radios; false for any other
// control.
bool ChoiceChanged(HWND dialog, int control);

// The selected face into the record, the preview shown, the text checked against it again.
void StoreWatermarkFont(HWND dialog);
// The selected row's item data into the record with its preview update (the custom row that
// shows the record's colour leaves the record's value as it is); false without a selection.
bool StoreStyle(HWND dialog);
bool StoreColor(HWND dialog);
bool StoreFrame(HWND dialog);
