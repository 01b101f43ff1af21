// The view button (control 1080) of the document pages: it switches the sheet's picture
// panels between the pages' own pictures and the printer figure, and names what a click will
// show.
#pragma once

#include <windows.h>

// Called by the document pages for every message: a click of the button flips the sheet's
// view flag, renames the button and repaints the page; PSN_SETACTIVE renames the button for
// the flag as another page may have left it.
void HandlePrinterFigureButton(int templateId, HWND page, UINT message, WPARAM wParam,
                               LPARAM lParam);
// The button's text from the Property_0 table: "ViewPrinter" while the page shows its own
// picture; else "ViewWatermark" (Watermark), "ViewQuality" (Quality) or "ViewPaper". Without
// such a row the text stays.
void SetViewButtonText(int templateId, HWND page, uint32_t viewFlag);
