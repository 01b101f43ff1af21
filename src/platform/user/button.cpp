// Buttons: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons. A
// click (button pressed and released over the control, BM_CLICK, or the space bar) sets an
// automatic check box or radio button first and then sends BN_CLICKED; an automatic radio
// button unchecks the other automatic radio buttons of its group on the way.
#include "control_procs.h"
#include "notify.h"
#include "owner_draw.h"
#include "painting.h"
#include "window_store.h"

#include <algorithm>

namespace qd::user {
namespace {

// check holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; pushed is true from a press (mouse
// or space bar) to its release; focused follows WM_SETFOCUS and WM_KILLFOCUS; image is only stored
// and handed back by BM_SETIMAGE and BM_GETIMAGE.
struct ButtonState : ControlState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    HANDLE image = nullptr;
};

DWORD TypeOf(HWND button) {
    return GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK;
}

// The highest check state a button type accepts: three-state types go up to BST_INDETERMINATE,
// check boxes and radio buttons to BST_CHECKED, and every other type stays unchecked.
UINT HighestCheck(DWORD type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE:
        return BST_INDETERMINATE;
    }
    return BST_UNCHECKED;
}

LRESULT DialogCode(DWORD type) {
    switch (type) {
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    }
    return DLGC_BUTTON;
}

void SetCheck(HWND button, ButtonState& state, WPARAM value) {
    DWORD type = TypeOf(button);
    // The requested state is clamped to the type's highest: BM_SETCHECK with 2 on a plain check
    // box gives 1, and on a push button gives 0.
    UINT check = static_cast<UINT>(std::min<WPARAM>(value, HighestCheck(type)));
    // A checked radio button gets WS_TABSTOP and an unchecked one loses it, so tabbing into a
    // group lands on its checked button; the style is set even when the check does not change.
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        DWORD style = GetWindowLongW(button, GWL_STYLE);
        SetWindowLongW(button, GWL_STYLE, check ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
    // The button is repainted only when its check actually changes.
    if (state.check != check) {
        state.check = check;
        MarkInvalid(button, nullptr, FALSE);
    }
}

// Walks the group from the button onward until it wraps back to it or runs out, unchecking only
// automatic radio buttons; plain radio buttons are left as they are. The button itself is then
// checked through BM_SETCHECK, so its tab stop moves too.
void CheckInGroup(HWND button) {
    HWND parent = GetParent(button);
    HWND other = GetNextDlgGroupItem(parent, button, FALSE);
    while (other && other != button) {
        if (TypeOf(other) == BS_AUTORADIOBUTTON)
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        other = GetNextDlgGroupItem(parent, other, FALSE);
    }
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
}

void Clicked(HWND button, ButtonState& state) {
    switch (TypeOf(button)) {
    case BS_AUTOCHECKBOX:
        // An automatic check box only reaches 0 or 1, so this toggles between them.
        SendMessageW(button, BM_SETCHECK, state.check ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, 2 to 0.
        SendMessageW(button, BM_SETCHECK, (state.check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        CheckInGroup(button);
        break;
    }
    // BN_CLICKED goes out after the check has changed, so the parent reads the new state; push
    // buttons get it too.
    NotifyParent(button, BN_CLICKED);
}

// Does nothing unless the button was pressed, so a release without a matching press never clicks;
// focus loss passes click as false so no click follows.
void Release(HWND button, bool click) {
    auto* state = StateOf<ButtonState>(button);
    if (!state || !state->pushed)
        return;
    state->pushed = false;
    // Capture is released only if this button holds it, since a space-bar press does not capture.
    if (GetCapture() == button)
        ReleaseCapture();
    MarkInvalid(button, nullptr, FALSE);
    if (click)
        Clicked(button, *state);
}

void Paint(HWND button, const ButtonState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(button, &paint);
    // Only owner-drawn buttons draw anything, through WM_DRAWITEM with the pushed, focus and
    // disabled bits; other types only validate the update region.
    if (TypeOf(button) == BS_OWNERDRAW) {
        UINT itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
                         (IsWindowEnabled(button) ? 0 : ODS_DISABLED);
        SendDrawItem(button, ODT_BUTTON, 0, ODA_DRAWENTIRE, itemState, dc, 0);
    }
    EndPaint(button, &paint);
}

void Focus(HWND button, ButtonState& state, bool focused) {
    state.focused = focused;
    MarkInvalid(button, nullptr, FALSE);
    if (GetWindowLongW(button, GWL_STYLE) & BS_NOTIFY)
        NotifyParent(button, focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

} // namespace

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state is made at the first message. After calls that can run other code (SetFocus,
    // notifications), it is looked up again with StateOf, because the button may have been
    // destroyed and its state freed.
    auto* state = &EnsureState<ButtonState>(button);
    if (LRESULT answer; FontMessage(*state, message, wParam, answer))
        return answer;
    switch (message) {
    case WM_GETDLGCODE:
        return DialogCode(TypeOf(button));
    case WM_NCHITTEST:
        // Group boxes are transparent to hit testing, so clicks fall through to the windows
        // beneath them.
        return TypeOf(button) == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(button);
        if ((state = StateOf<ButtonState>(button)) == nullptr)
            return 0;
        state->pushed = true;
        SetCapture(button);
        MarkInvalid(button, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
        Release(button, true);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            // A space-bar press marks the button pushed without capturing the mouse; the click
            // comes at WM_KEYUP.
            state->pushed = true;
            MarkInvalid(button, nullptr, FALSE);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            Release(button, true);
        return 0;
    case WM_SETFOCUS:
        Focus(button, *state, true);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus ends a press without a click, then the state is looked up again before the
        // focus change is recorded.
        Release(button, false);
        if ((state = StateOf<ButtonState>(button)) != nullptr)
            Focus(button, *state, false);
        return 0;
    case WM_ENABLE:
        MarkInvalid(button, nullptr, FALSE);
        return 0;
    case WM_PAINT:
        Paint(button, *state);
        return 0;
    case BM_GETCHECK:
        return state->check;
    case BM_SETCHECK:
        SetCheck(button, *state, wParam);
        return 0;
    case BM_GETSTATE:
        return state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        state->pushed = wParam != 0;
        MarkInvalid(button, nullptr, FALSE);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = GetWindowLongW(button, GWL_STYLE);
        // The low word (button type and BS_ flags) is replaced and the high word of window styles
        // kept; a nonzero lParam repaints with erasing.
        SetWindowLongW(button, GWL_STYLE, (style & 0xFFFF0000) | LOWORD(wParam));
        if (lParam)
            MarkInvalid(button, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        // A click is simulated as a press and a release, and the press sets pushed so the release
        // clicks; disabled buttons ignore BM_CLICK.
        if (IsWindowEnabled(button)) {
            SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageW(button, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(state->image);
    case BM_SETIMAGE: {
        HANDLE previous = state->image;
        state->image = reinterpret_cast<HANDLE>(lParam);
        MarkInvalid(button, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    }
    return DefWindowProcW(button, message, wParam, lParam);
}

} // namespace qd::user
