/*
 * Sends a control's notifications to its parent at once through SendMessageW and answers what the
 * parent's procedure returned. Each of the three functions answers 0 and sends nothing when the
 * control has no parent. The control's dialog id goes into every message, so a parent can tell
 * apart several controls that send the same code.
 */
#include "notify.h"

namespace qd::user {

LRESULT NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent)
        return 0;
    return SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                        reinterpret_cast<LPARAM>(control));
}

// The caller fills in the code and any fields after the header; only hwndFrom and idFrom are set
// here. The header is passed by address, so the parent reads it only during the send.
LRESULT NotifyParent(HWND control, NMHDR& header) {
    HWND parent = GetParent(control);
    if (!parent)
        return 0;
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The position is cut to 16 bits for HIWORD of wParam, so 70000 arrives as 4464.
LRESULT ScrollParent(HWND control, bool vertical, WORD code, int position) {
    HWND parent = GetParent(control);
    if (!parent)
        return 0;
    return SendMessageW(parent, vertical ? WM_VSCROLL : WM_HSCROLL,
                        MAKEWPARAM(code, static_cast<WORD>(position)),
                        reinterpret_cast<LPARAM>(control));
}

} // namespace qd::user
