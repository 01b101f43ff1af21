// Window rectangles: the frame a style adds around the client area, and where a window's
// client area lies on the screen.
#pragma once

#include <windows.h>

namespace qd::user {

// The widths of the frame (borders, caption) around the client area of a window of this style.
RECT FrameOf(DWORD style, DWORD exStyle);
// The client area of a window in its own client coordinates.
RECT ClientRectOf(HWND window);
// The screen position of the top left corner of a window's client area.
POINT ClientOrigin(HWND window);
// The centre of the window's client area, in its client coordinates.
POINT ClientCentre(HWND window);

} // namespace qd::user
