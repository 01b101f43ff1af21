// Notifications from a control to its parent.
#pragma once

#include <windows.h>

namespace qd::user {

// WM_COMMAND with the control's id and the notification code.
LRESULT NotifyParent(HWND control, WORD code);
// WM_NOTIFY with the header's sender fields filled in from the control.
LRESULT NotifyParent(HWND control, NMHDR& header);
// WM_HSCROLL or WM_VSCROLL with a scroll code and position.
LRESULT ScrollParent(HWND control, bool vertical, WORD code, int position);

} // namespace qd::user
