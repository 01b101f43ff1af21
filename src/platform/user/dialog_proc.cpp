// DefDlgProcW: the window procedure of dialogs. It calls the dialog procedure first; when that
// returns TRUE the message's answer is the one it left in DWLP_MSGRESULT (except for the few
// messages whose answer is the return value itself), otherwise the dialog manager does the
// default work.
#include "dialog_manager.h"
#include "focus.h"
#include "window_tree.h"

namespace qd::user {
namespace {

bool AnswersDirectly(UINT message) {
    // For these messages the dialog procedure's return value is the answer itself, such as a brush
    // for the WM_CTLCOLOR range, so DWLP_MSGRESULT is not read.
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON || message == WM_INITDIALOG;
}

void RestoreFocus(HWND dialog, DialogState& state) {
    // Once a modal run has ended, the focus is left where it is.
    if (state.outcome->ended)
        return;
    HWND target = state.savedFocus;
    // The saved control is used only if it still exists, lies in this dialog, and is usable and
    // shown. IsWindow comes first so a destroyed handle is not queried further. Otherwise the
    // first tab stop gets the focus.
    if (!target || !IsWindow(target) || !InSubtree(dialog, target) || !IsUsable(target) ||
        !IsShown(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        FocusDialogControl(target);
}

void SetDefaultId(HWND dialog, DialogState& state, WORD id) {
    // Each button's look changes only if its WM_GETDLGCODE reports the matching push-button kind,
    // so other controls with these ids keep their style. The id is stored even when no control has
    // it.
    HWND previous = state.defaultId ? GetDlgItem(dialog, state.defaultId) : nullptr;
    if (previous && (SendMessageW(previous, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessageW(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    state.defaultId = id;
    HWND next = GetDlgItem(dialog, id);
    if (next && (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// What a dialog owns goes with it: the font made from its template.
void ReleaseDialog(DialogState& state) {
    if (state.ownFont)
        DeleteObject(state.ownFont);
    // Both handles are cleared, but only ownFont is deleted.
    state.ownFont = state.font = nullptr;
}

void EraseBackground(HWND dialog, HDC dc) {
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
}

LRESULT DefaultDialogWork(HWND dialog, DialogState& state, UINT message, WPARAM wParam,
                          LPARAM lParam) {
    // Font messages are answered before any other default handling.
    if (LRESULT answer; FontMessage(state, message, wParam, answer))
        return answer;
    switch (message) {
    case WM_ERASEBKGND:
        EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
        return TRUE;
    case WM_SETFOCUS:
        RestoreFocus(dialog, state);
        return 0;
    case DM_SETDEFID:
        SetDefaultId(dialog, state, static_cast<WORD>(wParam));
        return TRUE;
    case DM_GETDEFID:
        // Zero means no default; otherwise the low word is the id and the high word DC_HASDEFID.
        return state.defaultId ? MAKELONG(state.defaultId, DC_HASDEFID) : 0;
    case WM_NEXTDLGCTL: {
        // A nonzero low word of lParam means wParam is the target control. Otherwise a nonzero
        // wParam steps back from the focused control and zero steps forward.
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (target && IsWindow(target))
            FocusDialogControl(target);
        return 0;
    }
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // Closing becomes a posted IDCANCEL click, handled after this message. A disabled Cancel
        // button blocks it, and a dialog without one still gets the command with a null handle.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    }
    return DefWindowProcW(dialog, message, wParam, lParam);
}

} // namespace
} // namespace qd::user

using namespace qd::user;

extern "C" LRESULT WINAPI DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(dialog);
    if (!window)
        return 0;
    if (!window->control)
        window->control = std::make_unique<DialogState>();
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    INT_PTR handled = proc ? proc(dialog, message, wParam, lParam) : 0;
    // If the dialog procedure destroyed the window, its return value is passed back and no default
    // work runs.
    if (!IsWindow(dialog))
        return handled;
    // The font is released after the dialog procedure has seen WM_NCDESTROY, whether or not it
    // handled it.
    if (message == WM_NCDESTROY)
        ReleaseDialog(*DialogStateOf(dialog));
    if (handled)
        return AnswersDirectly(message) ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    DialogState* state = DialogStateOf(dialog);
    // A window whose state is of another kind gets plain DefWindowProcW.
    return state ? DefaultDialogWork(dialog, *state, message, wParam, lParam)
                 : DefWindowProcW(dialog, message, wParam, lParam);
}
