// What the constraint engine needs from a page or sub-dialog: the records of the sheet that
// it edits. The page frame keeps its page context in the window's data and installs a reader
// that answers from it; until a reader is installed no window has records, and every check
// answers 0 as for a page without a context.
#pragma once

#include <common/device_options.h>
#include <common/doc_settings.h>
#include <windows.h>

struct PageRecords {
    DocSettings* settings;
    DeviceOptions* options;
};

// Fills the records of the page window; FALSE when the window has no page context.
using PageRecordsReader = BOOL (*)(HWND page, PageRecords* records);

void SetPageRecordsReader(PageRecordsReader reader);

// The records of the page window: TRUE only when it has both.
BOOL ReadPageRecords(HWND page, PageRecords* records);
