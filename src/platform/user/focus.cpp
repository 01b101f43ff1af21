// Focus follows Windows: the window losing the focus hears WM_KILLFOCUS (with the new focus
// already in place), then the new one WM_SETFOCUS; each dialog remembers the control that had
// the focus last, to give it back when the dialog is activated again.
#include "focus.h"

#include "dialog_manager.h"
#include "window_store.h"
#include "window_tree.h"

#include <set>

namespace qd::user {
namespace {

// One process-wide record of the focus, the active window, the capture and the virtual keys held
// down; the handles may name windows since destroyed, so readers check IsWindow.
struct FocusState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    std::set<int> keysDown;
};

// A function-local static, so every function here shares one record; ResetFocusState replaces it
// wholesale.
FocusState& State() {
    static FocusState state;
    return state;
}

} // namespace

HWND MoveFocus(HWND to) {
    auto& state = State();
    HWND previous = state.focus;
    if (previous == to)
        return previous;
    // The focus changes before WM_KILLFOCUS goes out, so the losing window already sees the new
    // focus; moving to null leaves the active window as it was.
    state.focus = to;
    if (to)
        state.active = TopLevelOf(to);
    if (previous && IsWindow(previous))
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    // A WM_KILLFOCUS handler that moved the focus itself wins: the window it chose has had its own
    // WM_SETFOCUS, so this one is skipped.
    if (state.focus != to)
        return previous;
    if (to && IsWindow(to)) {
        RememberDialogFocus(to);
        SendMessageW(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

void DropFocusFrom(HWND root) {
    auto& state = State();
    // Goes through MoveFocus so the focused window inside the subtree still hears WM_KILLFOCUS.
    if (state.focus && InSubtree(root, state.focus))
        MoveFocus(nullptr);
    if (state.capture && InSubtree(root, state.capture))
        state.capture = nullptr;
    if (state.active == root)
        state.active = nullptr;
}

void SetKeyDown(int virtualKey, bool down) {
    if (down)
        State().keysDown.insert(virtualKey);
    else
        State().keysDown.erase(virtualKey);
}

void ResetFocusState() {
    State() = FocusState{};
}

} // namespace qd::user

using namespace qd::user;

extern "C" {

HWND WINAPI SetFocus(HWND window) {
    // An unknown handle fails without touching the focus; null clears the focus.
    if (window && !Find(window))
        return nullptr;
    return MoveFocus(window);
}

HWND WINAPI GetFocus(void) {
    HWND focus = State().focus;
    return focus && IsWindow(focus) ? focus : nullptr;
}

HWND WINAPI GetActiveWindow(void) {
    HWND active = State().active;
    return active && IsWindow(active) ? active : nullptr;
}

SHORT WINAPI GetKeyState(int virtualKey) {
    // Only the high (down) bit is ever given; no toggle state is kept.
    return State().keysDown.count(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
}

HWND WINAPI SetCapture(HWND window) {
    HWND previous = State().capture;
    // A handle that is not a live window clears the capture; the old capture is returned either
    // way.
    State().capture = window && IsWindow(window) ? window : nullptr;
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    State().capture = nullptr;
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    HWND capture = State().capture;
    return capture && IsWindow(capture) ? capture : nullptr;
}

UINT WINAPI GetDoubleClickTime(void) {
    return 500;
}

} // extern "C"
