// The page-order list of the N-up style dialog: the orders that the record's layout allows
// (two pages side by side or one above the other, the four corner orders of 4 to 16 pages,
// or the booklet bindings), each with its picture.
#pragma once

#include <common/doc_settings.h>
#include <windows.h>

// Fills the list with the orders of the record's layout and selects the stored order; when
// the layout does not allow it, the first order is selected and stored.
void FillOrderList(HWND list, DocSettings& settings);
// The order a Default button chooses for the record's layout.
uint8_t DefaultOrderOf(const DocSettings& settings);
// WM_DRAWITEM of the list.
void DrawOrderItem(const DRAWITEMSTRUCT* item, const DocSettings& settings);
