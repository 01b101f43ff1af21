// Control texts from the text tables: each row's text goes to the controls it names.
#pragma once

#include "settings/text_tables.h"

// The texts of a table's rows on the window's controls, row 0 included; rows 1 to 5 are
// skipped (in the Property_0 table they are the view button's other captions, which the
// view button chooses itself). Rows without a control or without a text set nothing. The
// table ends at a row whose control is 0. Returns TRUE.
BOOL ApplyControlTexts(HWND window, const TextTableEntry* table);
// The same for a dialog's own table without skipping, row 0 being the caption of the window
// itself.
BOOL ApplyDialogTexts(HWND window, const TextTableEntry* table);
// ApplyDialogTexts with the table of a capability-file section; nothing for a section that
// has no table.
BOOL ApplySectionTexts(HWND window, const char* section);
