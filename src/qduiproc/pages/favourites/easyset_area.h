// The favourites row of the document pages (label, combo 1082, Save 1083, Edit 1084): the
// sheet's favourites list, choosing a favourite to apply it, and the Save and Edit dialogs.
#pragma once

#include "pages/page_context.h"

// Every document page procedure calls this first with each of its messages; its result is
// of no account. It keeps the context at WM_INITDIALOG and makes the sheet's favourites list
// when no page has made it yet, fills the combo at PSN_SETACTIVE, writes the order of the
// favourites at PSN_APPLY, frees the list at WM_DESTROY, draws the combo's items and answers
// the combo and the two buttons.
INT_PTR EasySetAreaProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Applies the favourite chosen in the combo (the untitled entry applies nothing), then has
// the page refresh every control from the records (PSN_SETACTIVE) and repaint.
void ApplyEasySet(HWND page, const PageContext* context);
