// Creating and destroying windows, in the order of messages Windows keeps: WM_NCCREATE,
// WM_CREATE and the parent's WM_PARENTNOTIFY on the way in; on the way out the owned popups
// go first, then WM_DESTROY reaches the window before its children and WM_NCDESTROY the
// children before the window.
#include "focus.h"
#include "message_queue.h"
#include "painting.h"
#include "window_store.h"
#include "window_tree.h"

#include <qd/gdi_surface.h>

namespace qd::user {
namespace {

// The window receives WM_DESTROY before its children. Each child is marked destroying before
// recursing, so a DestroyWindow on it from inside a handler returns TRUE without starting a second
// teardown. Children destroyed by an earlier handler are skipped through Find.
void SendDestroy(HWND handle) {
    SendMessageW(handle, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(handle))
        if (Window* w = Find(child)) {
            w->destroying = true;
            SendDestroy(child);
        }
}

void Dismantle(HWND handle) {
    // Post-order: children are dismantled first, so WM_NCDESTROY reaches them before their parent.
    for (HWND child : ChildrenOf(handle))
        if (Find(child))
            Dismantle(child);
    // Hold keeps the Window alive through WM_NCDESTROY and until Forget empties its slot. That is
    // why parent is read from hold after the message is sent.
    auto hold = Hold(handle);
    if (!hold)
        return;
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    if (Window* parent = hold->parent ? Find(hold->parent) : nullptr)
        std::erase(parent->children, handle);
    DropPostedMessages(handle);
    DestroyWindowSurface(handle);
    Forget(handle);
}

void DestroyOwnedPopups(HWND owner) {
    // AllWindows returns a copy, so destroying popups during the loop leaves the iteration intact.
    // Windows already being destroyed are skipped.
    for (HWND other : AllWindows())
        if (Window* w = Find(other); w && w->owner == owner && !w->destroying)
            DestroyWindow(other);
}

// CW_USEDEFAULT in x zeroes both x and y, and in width zeroes both width and height. For example,
// (CW_USEDEFAULT, 50, 200, 100) gives {0, 0, 200, 100}.
RECT InitialRect(int x, int y, int width, int height) {
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = height = 0;
    return RECT{x, y, x + width, y + height};
}

} // namespace
} // namespace qd::user

using namespace qd::user;

extern "C" {

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    auto cls = FindClass(className, instance);
    if (!cls)
        return nullptr;
    // A window is a child only when WS_CHILD is set without WS_POPUP.
    bool child = (style & (WS_CHILD | WS_POPUP)) == WS_CHILD;
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (parent && !Find(parent))
        return nullptr;
    auto window = std::make_shared<Window>();
    window->windowClass = cls;
    window->proc = cls->proc;
    window->style = style;
    window->exStyle = exStyle;
    window->instance = instance;
    window->extra.assign(cls->windowExtra, 0);
    window->rect = InitialRect(x, y, width, height);
    if (child) {
        window->parent = parent;
        window->id = reinterpret_cast<LONG_PTR>(menu);
    } else {
        // A popup's owner is the top-level window holding the given parent, never a child.
        window->owner = parent ? TopLevelOf(parent) : nullptr;
    }
    HWND handle = Adopt(std::move(window))->handle;
    if (child)
        Find(parent)->children.push_back(handle);

    // cs carries the caller's original x, y, width and height, not the adjusted ones from
    // InitialRect.
    CREATESTRUCTW cs{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    // A window refused at WM_NCCREATE is torn down without WM_DESTROY.
    if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        Dismantle(handle);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        // Refusal at WM_CREATE goes through DestroyWindow, so WM_DESTROY, owned popups and parent
        // notification all happen.
        DestroyWindow(handle);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (child && !(exStyle & WS_EX_NOPARENTNOTIFY) && IsWindow(parent))
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(menu)),
                     reinterpret_cast<LPARAM>(handle));
    // A handler of the messages above may have destroyed the window.
    Window* created = Find(handle);
    if (!created)
        return nullptr;
    if (created->style & WS_VISIBLE) {
        // A visible window gets its whole client area invalidated, with erasing, before
        // WM_SHOWWINDOW.
        MarkInvalid(handle, nullptr, TRUE);
        SendMessageW(handle, WM_SHOWWINDOW, TRUE, 0);
    }
    return handle;
}

BOOL WINAPI DestroyWindow(HWND handle) {
    Window* window = Find(handle);
    if (!window)
        return FALSE;
    // A repeat call during teardown succeeds without doing anything, which stops recursion from
    // handlers.
    if (window->destroying)
        return TRUE;
    window->destroying = true;
    if (window->parent && !(window->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageW(window->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, window->id),
                     reinterpret_cast<LPARAM>(handle));
    // Every step that sends messages can destroy the window, so it is looked up again before each
    // later step.
    if ((window = Find(handle)) != nullptr)
        window->style &= ~WS_VISIBLE;
    DestroyOwnedPopups(handle);
    DropFocusFrom(handle);
    if (Find(handle))
        SendDestroy(handle);
    if (Find(handle))
        Dismantle(handle);
    return TRUE;
}

} // extern "C"
