// Window geometry with the frame sizes of the fixed metrics table: children are placed in
// their parent's client coordinates, top-level windows on a screen of the table's size.
#include "geometry.h"

#include "painting.h"
#include "window_store.h"
#include "window_tree.h"

#include <algorithm>

namespace qd::user {

// The result holds widths, not coordinates: left, right and bottom are the edge, top adds the
// caption. One base edge is chosen, thick frame before dialog frame before thin border.
RECT FrameOf(DWORD style, DWORD exStyle) {
    int edge = 0;
    if (style & WS_THICKFRAME)
        edge = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        edge = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        edge = GetSystemMetrics(SM_CXBORDER);
    // Client and static edges add to the base edge, e.g. WS_BORDER with WS_EX_CLIENTEDGE gives
    // SM_CXBORDER plus SM_CXEDGE.
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    int top = edge;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the caption counts only when both bits
    // are set; such a window without WS_THICKFRAME took the dialog frame edge above.
    if ((style & WS_CAPTION) == WS_CAPTION)
        top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    return RECT{edge, top, edge, edge};
}

RECT ClientRectOf(HWND handle) {
    Window* window = Find(handle);
    if (!window)
        return RECT{};
    RECT frame = FrameOf(window->style, window->exStyle);
    // The stored rect is the outer rectangle; removing the frame gives the client size, clamped at
    // zero, e.g. 100 wide with edges of 4 gives 92.
    LONG width = window->rect.right - window->rect.left - frame.left - frame.right;
    LONG height = window->rect.bottom - window->rect.top - frame.top - frame.bottom;
    return RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

POINT ClientOrigin(HWND handle) {
    Window* window = Find(handle);
    if (!window)
        return POINT{};
    RECT frame = FrameOf(window->style, window->exStyle);
    // Recurses up the parents: each step adds a window's position and frame to its parent's client
    // origin, and a top-level window's rect is already on the screen.
    POINT origin{window->rect.left + frame.left, window->rect.top + frame.top};
    if (window->parent) {
        POINT parent = ClientOrigin(window->parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    return origin;
}

POINT ClientCentre(HWND handle) {
    RECT client = ClientRectOf(handle);
    return POINT{client.right / 2, client.bottom / 2};
}

} // namespace qd::user

using namespace qd::user;

namespace {

// The parent's children list is the z-order, its first entry on top; top-level windows have no
// list here and are left as they are.
void Reorder(Window& window, HWND insertAfter) {
    Window* parent = window.parent ? Find(window.parent) : nullptr;
    if (!parent)
        return;
    auto& list = parent->children;
    // Removed first so it is never listed twice, and so an insertAfter naming the window itself is
    // not found, which sends it to the end.
    std::erase(list, window.handle);
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(list.begin(), window.handle);
        return;
    }
    auto at = std::find(list.begin(), list.end(), insertAfter);
    // HWND_BOTTOM and a handle not among the siblings both put the window last; otherwise it goes
    // just after insertAfter.
    list.insert(insertAfter == HWND_BOTTOM || at == list.end() ? list.end() : at + 1,
                window.handle);
}

} // namespace

extern "C" {

BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* window = Find(handle);
    if (!window)
        return FALSE;
    RECT old = window->rect;
    RECT rect = old;
    // A move keeps the old size until the size step below replaces it; negative sizes become zero.
    if (!(flags & SWP_NOMOVE))
        rect = RECT{x, y, x + (old.right - old.left), y + (old.bottom - old.top)};
    if (!(flags & SWP_NOSIZE))
        rect.right = rect.left + std::max(cx, 0), rect.bottom = rect.top + std::max(cy, 0);
    if (!(flags & SWP_NOZORDER))
        Reorder(*window, insertAfter);
    window->rect = rect;
    bool moved = rect.left != old.left || rect.top != old.top;
    bool sized = rect.right - rect.left != old.right - old.left ||
                 rect.bottom - rect.top != old.bottom - old.top;
    // Both the old area in the parent and the whole window are invalidated, so what the window
    // covered before is repainted too.
    if (!(flags & SWP_NOREDRAW) && (moved || sized)) {
        if (window->parent)
            MarkInvalid(window->parent, &old, TRUE);
        MarkInvalid(handle, nullptr, TRUE);
    }
    if (sized) {
        RECT client = ClientRectOf(handle);
        // WM_SIZE carries the new client size, always as SIZE_RESTORED.
        SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    // Looked up again because a WM_SIZE handler may have destroyed the window; WM_MOVE gives the
    // client area's top left in the parent's client coordinates.
    if (moved && (window = Find(handle)) != nullptr) {
        RECT frame = FrameOf(window->style, window->exStyle);
        SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(rect.left + frame.left, rect.top + frame.top));
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(handle, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(handle, SW_HIDE);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
    Window* window = Find(handle);
    if (!window || !rect)
        return FALSE;
    *rect = window->rect;
    // The stored rect is in the parent's client coordinates, so the parent's client origin turns
    // it into screen coordinates.
    if (window->parent) {
        POINT origin = ClientOrigin(window->parent);
        OffsetRect(rect, origin.x, origin.y);
    }
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
    if (!Find(handle) || !rect)
        return FALSE;
    *rect = ClientRectOf(handle);
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point) {
    if (!Find(handle) || !point)
        return FALSE;
    POINT origin = ClientOrigin(handle);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point) {
    if (!Find(handle) || !point)
        return FALSE;
    POINT origin = ClientOrigin(handle);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    if ((from && !Find(from)) || (to && !Find(to)))
        return 0;
    // A null handle stands for the screen, with origin 0,0.
    POINT a = from ? ClientOrigin(from) : POINT{};
    POINT b = to ? ClientOrigin(to) : POINT{};
    LONG dx = a.x - b.x;
    LONG dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The offset goes back packed, dx in the low word and dy in the high: from origin (10,20) to
    // origin (4,5) each point moves by (6,15) and the result is MAKELONG(6,15).
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    RECT frame = FrameOf(style, exStyle);
    rect->left -= frame.left;
    // The inverse of FrameOf, with a menu bar adding SM_CYMENU above the client area.
    rect->top -= frame.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->right += frame.right;
    rect->bottom += frame.bottom;
    return TRUE;
}

} // extern "C"
