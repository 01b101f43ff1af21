// Invalid parts of windows and the WM_PAINT that makes them valid again.
#pragma once

#include <qd/user_control.h>

#include <vector>

namespace qd::user {

// Marks part of a window's client area (all of it for null) as waiting for WM_PAINT.
void MarkInvalid(HWND window, const RECT* rect, BOOL erase);
// The first shown window (in creation order) that waits for WM_PAINT, among window and its
// descendants (any window for null).
HWND NextWindowToPaint(HWND within);
// Sends WM_PAINT to every shown window below root (all windows for null) that waits for one.
int PaintWaitingWindows(HWND root);
std::vector<Invalidation> RecordedInvalidations();
void ResetPaintRecords();

} // namespace qd::user
