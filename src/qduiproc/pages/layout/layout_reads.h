// Reading the Layout page's lists and boxes into the settings record, with the driver's own
// N-up and duplex items kept in step, and the check made when the page is left.
#pragma once

#include "pages/page_context.h"

// Each FALSE when its list has nothing selected (the binding edge and the finishing lists
// may be empty for a booklet).
BOOL ReadNup(HWND page, const PageContext* context, DocSettings& settings);
BOOL ReadDoubleSides(HWND page, const PageContext* context, DocSettings& settings);
BOOL ReadBindingEdge(HWND page, DocSettings& settings);
BOOL ReadFinishing(HWND page, int list, DocSettings& settings);
// The finishing field that a list holds: Staple, Fold or Punch.
uint8_t& FinishingField(DocSettings& settings, int list);

// PSN_KILLACTIVE: every list and box into the record; a list that cannot be read keeps the
// user on the page with the focus on it. The page procedure's answer.
INT_PTR LayoutValidate(HWND page);
// The three reserved flags that the page sets on Windows 2000 and later whenever it has
// written its settings.
void MarkLayoutWritten(DocSettings& settings);
