// The tooltip windows of the pages: one per page or dialog, for its hint marks and, on the
// document pages, the cells of the summary panel.
#pragma once

#include <windows.h>

// A tooltip window owned by the page that shows its tips at all times; null when it cannot
// be made.
HWND CreateTooltipWindow(HWND owner);
// The tip of a summary cell: the cell (in the client coordinates of the summary pane 1075)
// shows the view tip of that number. Tips 61 and 62 name the chosen watermark and are added
// only once the page has its context. A cell keeps one tool, whose text follows each call.
void AddViewTooltip(HWND page, HWND tooltip, const RECT& cell, int textNumber);
