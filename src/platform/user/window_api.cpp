// The window tree, window text and the enabled and visible states.
#include "focus.h"
#include "painting.h"
#include "window_store.h"
#include "window_tree.h"

#include <algorithm>

using namespace qd::user;

extern "C" {

// The last error is saved and restored so a liveness check does not overwrite an error a caller is
// about to read.
BOOL WINAPI IsWindow(HWND handle) {
    DWORD error = GetLastError();
    BOOL live = Find(handle) != nullptr;
    SetLastError(error);
    return live;
}

BOOL WINAPI IsChild(HWND parent, HWND handle) {
    // False for the window itself and for a null parent; InSubtree decides descent.
    return handle != parent && parent && IsWindow(parent) && InSubtree(parent, handle);
}

HWND WINAPI GetParent(HWND handle) {
    Window* window = Find(handle);
    if (!window)
        return nullptr;
    // A child window answers its parent; a top-level window answers its owner.
    return window->parent ? window->parent : window->owner;
}

HWND WINAPI GetAncestor(HWND handle, UINT flags) {
    Window* window = Find(handle);
    if (!window)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return window->parent;
    case GA_ROOT:
        return TopLevelOf(handle);
    // Follows owners: from the top-level window to its owner's top-level window, repeating until
    // one has no owner.
    case GA_ROOTOWNER: {
        HWND root = TopLevelOf(handle);
        while (Window* top = Find(root)) {
            if (!top->owner)
                break;
            root = TopLevelOf(top->owner);
        }
        return root;
    }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

HWND WINAPI GetWindow(HWND handle, UINT command) {
    Window* window = Find(handle);
    if (!window)
        return nullptr;
    if (command == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    if (command == GW_OWNER)
        return window->owner;
    // Top-level windows are siblings of one another, taken from all windows filtered to those
    // without a parent. The handle itself is in the list, so the list is not empty and the search
    // finds it.
    std::vector<HWND> siblings = window->parent ? ChildrenOf(window->parent) : AllWindows();
    if (!window->parent)
        std::erase_if(siblings, [](HWND h) { return Find(h)->parent != nullptr; });
    auto it = std::find(siblings.begin(), siblings.end(), handle);
    switch (command) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : *(it - 1);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

// Depth first: each child's descendants come before the next child. A false from the callback
// stops everything and returns FALSE; destroyed children are skipped.
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC enumProc, LPARAM lParam) {
    if (!enumProc)
        return FALSE;
    for (HWND child : ChildrenOf(parent)) {
        if (!IsWindow(child))
            continue;
        if (!enumProc(child, lParam))
            return FALSE;
        if (!EnumChildWindows(child, enumProc, lParam))
            return FALSE;
    }
    return TRUE;
}

BOOL WINAPI SetWindowTextW(HWND handle, LPCWSTR text) {
    if (!Find(handle))
        return FALSE;
    return SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int WINAPI GetWindowTextW(HWND handle, LPWSTR text, int maxCount) {
    if (!text || maxCount <= 0 || !Find(handle))
        return 0;
    // The terminator is written first so the buffer reads empty if the window copies nothing.
    text[0] = 0;
    return static_cast<int>(
        SendMessageW(handle, WM_GETTEXT, maxCount, reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthW(HWND handle) {
    if (!Find(handle))
        return 0;
    return static_cast<int>(SendMessageW(handle, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
    Window* window = Find(handle);
    if (!window)
        return FALSE;
    // Returns the previous disabled state. When nothing changes, no WM_ENABLE is sent and nothing
    // is repainted.
    BOOL wasDisabled = (window->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        window->style &= ~WS_DISABLED;
        SendMessageW(handle, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        window->style |= WS_DISABLED;
        // Focus and capture are dropped before WM_ENABLE is sent.
        if (GetFocus() == handle)
            MoveFocus(nullptr);
        if (GetCapture() == handle)
            ReleaseCapture();
        SendMessageW(handle, WM_ENABLE, FALSE, 0);
    } else {
        return wasDisabled;
    }
    MarkInvalid(handle, nullptr, TRUE);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND handle) {
    Window* window = Find(handle);
    return window && !(window->style & WS_DISABLED);
}

BOOL WINAPI ShowWindow(HWND handle, int command) {
    Window* window = Find(handle);
    if (!window)
        return FALSE;
    BOOL wasVisible = (window->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    if (show == static_cast<bool>(wasVisible))
        return wasVisible;
    // WM_SHOWWINDOW is sent before the style changes. Its handler may destroy the window, so the
    // window is found again afterwards.
    SendMessageW(handle, WM_SHOWWINDOW, show, 0);
    if ((window = Find(handle)) == nullptr)
        return wasVisible;
    if (show) {
        window->style |= WS_VISIBLE;
        MarkInvalid(handle, nullptr, TRUE);
        return wasVisible;
    }
    window->style &= ~WS_VISIBLE;
    HWND parent = window->parent;
    // The parent repaints the area the hidden window covered.
    if (parent)
        MarkInvalid(parent, &window->rect, TRUE);
    // A hidden window cannot keep the focus: it goes back to the parent.
    if (HWND focus = GetFocus(); focus && InSubtree(handle, focus))
        MoveFocus(parent);
    return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND handle) {
    return IsShown(handle);
}

} // extern "C"
