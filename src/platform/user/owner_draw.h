// The owner-draw messages a control sends its parent.
#pragma once

#include <windows.h>

namespace qd::user {

// WM_DRAWITEM for one item; the item rectangle is the control's client area unless given.
void SendDrawItem(HWND control, UINT type, UINT itemId, UINT action, UINT state, HDC dc,
                  ULONG_PTR itemData, const RECT* itemRect = nullptr);
// WM_MEASUREITEM for one item (itemId -1 for a combo box's edit field); answers the height
// the parent chose, starting from the default height.
UINT SendMeasureItem(HWND control, UINT type, UINT itemId, ULONG_PTR itemData, UINT height);
// WM_DELETEITEM for an item that goes away.
void SendDeleteItem(HWND control, UINT type, UINT itemId, ULONG_PTR itemData);

} // namespace qd::user
