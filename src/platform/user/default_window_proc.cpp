// The default handling of messages that every window procedure passes on.
#include "geometry.h"
#include "painting.h"
#include "window_store.h"

#include <algorithm>

using namespace qd::user;

namespace {

// room counts characters including the terminator: with room 5 and text "hello world", four
// characters and a 0 are written and 4 is answered; a null buffer or a room of 0 writes nothing.
LRESULT CopyText(const std::u16string& text, WPARAM room, LPARAM buffer) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (!out || room == 0)
        return 0;
    size_t count = std::min<size_t>(text.size(), room - 1);
    std::copy_n(text.data(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

// Help and context-menu requests climb from a child to its parent, from a popup to its owner.
LRESULT PassUp(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND up = GetParent(handle);
    return up ? SendMessageW(up, message, wParam, lParam) : 0;
}

// The class's background brush, or a system colour given as its index plus one.
LRESULT EraseWithClassBrush(const Window& window, HDC dc) {
    HBRUSH brush = window.windowClass->background;
    if (!brush || !dc)
        return 0;
    auto value = reinterpret_cast<ULONG_PTR>(brush);
    // Values up to COLOR_MENUBAR + 1 are system colour indexes plus one, so 6 selects system
    // colour 5.
    if (value <= COLOR_MENUBAR + 1)
        brush = GetSysColorBrush(static_cast<int>(value) - 1);
    RECT client = ClientRectOf(window.handle);
    FillRect(dc, &client, brush);
    return 1;
}

} // namespace

extern "C" LRESULT WINAPI DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A name given as a resource id is not kept as text.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            window->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<LPCWSTR>(lParam);
        window->text = text ? text : u"";
        // The whole window is invalidated with erase so the new text gets painted.
        MarkInvalid(handle, nullptr, TRUE);
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyText(window->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->text.size());
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are masked off before comparing with SC_CLOSE.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageW(handle, WM_CLOSE, 0, 0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Beginning and ending the paint clears the update region even though nothing is drawn.
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseWithClassBrush(*window, reinterpret_cast<HDC>(wParam));
    case WM_NCHITTEST:
        // Every point counts as client area, so no non-client hit codes are produced.
        return HTCLIENT;
    case WM_RBUTTONUP: {
        // The client coordinates of the mouse message become screen coordinates, the form
        // WM_CONTEXTMENU carries, with the window itself in wParam.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(handle, &point);
        return SendMessageW(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle),
                            MAKELPARAM(point.x, point.y));
    }
    case WM_CONTEXTMENU:
    case WM_HELP:
        return PassUp(handle, message, wParam, lParam);
    }
    return 0;
}
