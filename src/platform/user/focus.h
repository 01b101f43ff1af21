// The keyboard focus, the active window, the mouse capture and the keys held down.
#pragma once

#include <windows.h>

namespace qd::user {

// Moves the focus: WM_KILLFOCUS to the window that had it, then WM_SETFOCUS to the new one.
HWND MoveFocus(HWND to);
// Takes the focus away from a subtree that is being destroyed or hidden.
void DropFocusFrom(HWND root);
// Marks a key as held down (or released) for GetKeyState.
void SetKeyDown(int virtualKey, bool down);
void ResetFocusState();

} // namespace qd::user
