/*
 * Builds the owner-draw structures on the stack and sends them to the control's parent as
 * WM_DRAWITEM, WM_MEASUREITEM or WM_DELETEITEM, with the control's dialog id as wParam. Each
 * structure is passed by address and lives only for the send, so a parent must copy anything it
 * keeps. With no parent, nothing is sent.
 */
#include "owner_draw.h"

#include "geometry.h"

namespace qd::user {

// A null itemRect makes the item rectangle the whole client area of the control.
void SendDrawItem(HWND control, UINT type, UINT itemId, UINT action, UINT state, HDC dc,
                  ULONG_PTR itemData, const RECT* itemRect) {
    HWND parent = GetParent(control);
    if (!parent)
        return;
    UINT id = static_cast<UINT>(GetDlgCtrlID(control));
    DRAWITEMSTRUCT item{type,    id,      itemId, action,
                        state,   control, dc,     itemRect ? *itemRect : ClientRectOf(control),
                        itemData};
    SendMessageW(parent, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
}

// Answers the height the parent wrote back into the structure; with no parent, or a parent that
// leaves it alone, the height passed in comes back unchanged. The width offered is the control's
// client width.
UINT SendMeasureItem(HWND control, UINT type, UINT itemId, ULONG_PTR itemData, UINT height) {
    HWND parent = GetParent(control);
    if (!parent)
        return height;
    UINT id = static_cast<UINT>(GetDlgCtrlID(control));
    RECT client = ClientRectOf(control);
    MEASUREITEMSTRUCT item{type, id, itemId, static_cast<UINT>(client.right), height, itemData};
    SendMessageW(parent, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&item));
    return item.itemHeight;
}

void SendDeleteItem(HWND control, UINT type, UINT itemId, ULONG_PTR itemData) {
    HWND parent = GetParent(control);
    if (!parent)
        return;
    UINT id = static_cast<UINT>(GetDlgCtrlID(control));
    DELETEITEMSTRUCT item{type, id, itemId, control, itemData};
    SendMessageW(parent, WM_DELETEITEM, id, reinterpret_cast<LPARAM>(&item));
}

} // namespace qd::user
