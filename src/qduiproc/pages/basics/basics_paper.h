// The paper of the original document on the Basics page: its list, its choice with the
// bookkeeping of server forms and custom papers, and the paper geometry the record and the
// public DEVMODE keep.
#pragma once

#include "basics_page.h"

// The page's paper list, built for the sheet's printer (server forms when the installed
// options allow them); the list becomes the process's current one.
void BuildBasicsPaperList(const BasicsRecords& records);
// Every paper of the page's list but the user-defined one, which closes the list.
void FillPaperSizeList(HWND page, const BasicsPageState& state);
// Selects the record's paper; a server form or custom paper lends its name and size first.
void SelectPaperSize(const BasicsRecords& records);
// Stores the paper chosen in the list (the record's own when none is chosen) into the record,
// the driver's form item and the public DEVMODE, with its geometry. Returns 1.
int WritePaperSize(const BasicsRecords& records);
// The sizes and margins of the record's original and output papers; the public DEVMODE takes
// the original's length and width.
void UpdatePaperGeometry(const PageContext* context);
