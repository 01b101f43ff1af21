// The device's pages on the driver's document and printer property sheets: each page made
// from its QDDLGRES template and its QDUIPROC page procedure, found by name, titled from the
// capability file, with the plug-in's PageDataBlock (document pages) or a new
// DevicePageContext (printer pages) as its page data.
#pragma once

#include "common/page_data_block.h"
#include "common/page_title.h"

#include <compstui.h>

// The document sheet's six pages (Basics, Layout, Cover Page, Watermark, Quality, Version)
// under a group of their own that the sheet shows first, unless the sheet's settings may not
// be changed. QDDLGRES and QDUIPROC stay loaded from INIT to DESTROY.
HRESULT BuildDocumentSheet(PPROPSHEETUI_INFO info, LPARAM lParam, PageDataBlock* block);
// The printer sheet's two pages (Configure, Settings).
HRESULT BuildDeviceSheet(PPROPSHEETUI_INFO info, LPARAM lParam, PageDataBlock* block);

// The title of a page from the capability file beside the plug-in, through QDUIPROC's
// SetDispStringSingle, cut to 31 characters; FALSE when QDUIPROC or the function is missing.
BOOL GetPageTitle(LPCSTR pageKey, WCHAR (&title)[qd::kPageTitleChars]);
