// The change handlers of the Basics page's controls, and the read steps they share with the
// page's validation: each read step stores a control's value into the record and keeps the
// driver's item and the public DEVMODE in step, without a constraint check.
#pragma once

#include "basics_page.h"

void ReadOrientation(const BasicsRecords& records);
void ReadMediaType(const BasicsRecords& records);
// The input tray (1004) or the output tray (1005).
void ReadTray(const BasicsRecords& records, int control);
// The copies from the spin's position, with the driver's copies and the interleave fix-up.
void ReadCopies(const BasicsRecords& records);
// Collate (1012) or offset (1202) from its check box.
void ReadCheckBox(const BasicsRecords& records, int control);

// A zoom or copies edit whose text is no number shows the default record's value, one out of
// range the nearer bound. `quiet`: the write is not taken for the user's.
void CorrectNumberEdit(const BasicsRecords& records, int edit, bool quiet);
// The range of the zoom or copies edit.
void NumberEditRange(int edit, int32_t* minimum, int32_t* maximum);

// The handlers of the paper, output size, store-job and user-settings controls.
void PaperSizeChanged(const BasicsRecords& records);
void OutputSizeChanged(const BasicsRecords& records);
void StoreJobMethodChanged(const BasicsRecords& records);
void UserSettingsClicked(const BasicsRecords& records);
// With automatic zoom, the zoom edit shows the zoom that fits the papers, which then passes
// through the zoom-changed handler.
void ShowAutomaticZoom(const BasicsRecords& records);
