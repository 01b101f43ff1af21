// The builder behind each page of the two sheets (the AddPropertyPage family): at INIT it
// makes its page and adds it to the sheet, and it answers the sheet's other reasons.
#pragma once

#include "common/page_data_block.h"

#include <compstui.h>

struct SheetPage {
    const char* key;       // the page's section in the capability file, for its title
    WORD templateId;       // in QDDLGRES
    const char* procedure; // exported by QDUIPROC
    bool device;           // a printer page, with its own DevicePageContext
};

// Makes the block the page data of the sheet being built: host marker 1, kind 0, and the
// sheet's handle, sheet function and parameter block (its private record is the pages').
void MarkBlockForSheet(PageDataBlock* block, const PROPSHEETUI_INFO* info);

// Whether the sheet's block is one the builders serve (version 0x0100); else the last error
// is ERROR_INVALID_PARAMETER.
bool IsValidSheetInfo(const PROPSHEETUI_INFO* info);

// INIT: makes the page and adds it; Result is what the page-add call answered (0 when the
// page was not added: its template library or procedure is missing). GET_INFO_HEADER: the
// title "OEM UI Page", Result 1. DESTROY: Result 1. SET_RESULT: Result is the given result.
// Other reasons: Result 0. E_FAIL for an invalid block, else S_OK.
HRESULT RunPageBuilder(const SheetPage& page, PROPSHEETUI_INFO* info, LPARAM lParam,
                       PageDataBlock* block);
