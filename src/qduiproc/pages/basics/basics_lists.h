// The option lists of the Basics page: output size, media type, input and output trays and
// the store-job method, each filled from its capability table with the row's id as the
// item's data.
#pragma once

#include "settings/option_tables.h"

#include <windows.h>

struct OptionRows {
    const OptionEntry* rows;
    size_t count;
};

// The table behind one of the page's lists; no rows for any other control.
OptionRows BasicsOptionRows(int control);
// The row of the list's table with the id; none when no row has it.
const OptionEntry* FindBasicsOptionRow(int control, int32_t id);
// Empties the list and adds every row of its table in table order.
void FillBasicsOptionList(HWND page, int control);
// The feature of an owner-drawn list, whose option marks tell the conflicting options.
const char* BasicsListFeature(int control);
