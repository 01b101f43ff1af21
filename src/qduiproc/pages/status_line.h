// The status line at the foot of the pages and dialogs: an information icon (control 1013)
// and a read-only text (control 1014) listing the hint texts that apply to the page now.
// Each page and dialog with a status line keeps where the two controls belong in its sheet's
// work area; hiding the line shrinks both to nothing.
#pragma once

#include "page_context.h"

// The geometry record of a page or dialog id in the context's work area: 100, 101, 102, 103,
// 104, 105 (109 shares it), 106, 108, 127, 150, 171 and 172 have one; none for any other id
// or without a work area.
HintAreaGeometry* StatusLineGeometry(const PageContext* context, int dialogId);

// Shows the hints of the id's page when the constraint engine flagged it, else hides the
// line. The collected texts are separated by an empty line and cut to 511 characters. The
// result is that of setting the text; FALSE when the line was hidden.
BOOL ShowHintText(HWND window, const PageContext* context, int dialogId);
// Puts the two controls at their recorded places (measured on first use), or out of sight.
// Nothing for an id without a geometry record.
void ShowStatusLine(HWND window, const PageContext* context, int dialogId);
void HideStatusLine(HWND window, const PageContext* context, int dialogId);
// Records the places of the two controls when the record is not yet measured; the icon's
// place is widened about its centre to at least the size of the information icon.
void MeasureStatusLine(HWND window, HintAreaGeometry* geometry);
// WM_DRAWITEM of control 1013: the information icon centred in the item.
void DrawHintIcon(HWND window, const DRAWITEMSTRUCT* item);
