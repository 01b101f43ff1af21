// The papers the Basics page offers: the paper table's, the printer's custom papers, and,
// when allowed, the print server's forms that the device can print and that no other entry
// names already.
#pragma once

#include "custom_paper_data.h"

#include <winspool.h>

#include <cstdint>

struct PaperListEntry {
    WCHAR name[32];
    int32_t id;    // a paper-table id, 512..522 a custom paper, 0x1000 | n the n-th server form
    int32_t width; // 0.1 mm
    int32_t length;
    int32_t margins[4]; // left, top, right, bottom
};

// Builds the list (a zeroed entry behind the last) and returns its number of entries; 0 with
// no list when `list` is none or memory runs out. Server forms join only when allowed and a
// printer name is given; a printer that cannot be opened gives none.
int BuildPaperList(LPCWSTR printerName, const CustomPaperData* custom, BOOL serverForms,
                   PaperListEntry** list);
// 1 when the server form may join the list, else 0.
int IsAcceptableServerForm(const CustomPaperData* custom, const FORM_INFO_1W* form);
void FreePaperList(PaperListEntry* list);
