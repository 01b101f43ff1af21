// Up-down controls. A click on an arrow (or the up and down keys in a buddy with
// UDS_ARROWKEYS) reads the buddy's number first (UDS_SETBUDDYINT), asks the parent with
// UDN_DELTAPOS (a non-zero answer cancels the step; the parent may also change the delta),
// moves the position within the range (or round it with UDS_WRAP), writes the buddy's text
// when it changed, and sends WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION in
// any case; releasing the mouse sends SB_ENDSCROLL. Positions set from code notify nobody,
// but a buddy whose text changes sends its own EN_UPDATE and EN_CHANGE.
#include "control_procs.h"
#include "geometry.h"
#include "notify.h"
#include "painting.h"
#include "window_store.h"

#include <qd/platform.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qd::user {
namespace {

// These property names tie a subclassed buddy back to its up-down control and to the window
// procedure it had before. BuddyProc uses them to forward other messages, and ReleaseBuddy uses
// them to restore that procedure.
constexpr WCHAR kUpDownProperty[] = u"qd.updown";
constexpr WCHAR kBuddyProcProperty[] = u"qd.updown.buddyproc";

// Per-control state, created by EnsureState on the first message. minimum and maximum may come in
// either order: InRange and Clamped use the lower and higher of the two, and Step reverses the
// delta when maximum is below minimum, so "up" moves toward maximum.
struct UpDownState : ControlState {
    HWND buddy = nullptr;
    int minimum = 100; // the value at the bottom (or left) arrow's end
    int maximum = 0;
    int position = 0;
    int base = 10;
    // Step reads only the first entry's nInc as its step size, so by default each click moves by
    // 1.
    std::vector<UDACCEL> accel{{0, 1}};
    // Set only by Pressed, so WM_LBUTTONUP releases capture and sends SB_ENDSCROLL only for a
    // press this control started.
    bool pressed = false;
};

DWORD StyleOf(HWND upDown) {
    return static_cast<DWORD>(GetWindowLongW(upDown, GWL_STYLE));
}

bool InRange(const UpDownState& state, int value) {
    int low = std::min(state.minimum, state.maximum), high = std::max(state.minimum, state.maximum);
    return value >= low && value <= high;
}

int Clamped(const UpDownState& state, int value) {
    return std::clamp(value, std::min(state.minimum, state.maximum),
                      std::max(state.minimum, state.maximum));
}

bool BuddyIsList(HWND buddy) {
    WCHAR name[16];
    return GetClassNameW(buddy, name, 16) && EqualNoCase(name, u"ListBox");
}

// Hex gives at least four digits after a 0x prefix, which strtol in base 16 reads back. Decimal
// puts a comma before each group of three digits counted from the right: 1234567 has seven digits,
// so commas go before i=1 and i=4, giving 1,234,567.
std::u16string Format(const UpDownState& state, bool thousands) {
    if (state.base == 16) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(state.position));
        return ToUtf16(text);
    }
    std::string digits = std::to_string(std::abs(static_cast<long long>(state.position)));
    std::u16string text = state.position < 0 ? u"-" : u"";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (thousands && i > 0 && (digits.size() - i) % 3 == 0)
            text += u',';
        text += static_cast<char16_t>(digits[i]);
    }
    return text;
}

// Returns false, leaving position untouched, when there is no readable buddy. A list gives its
// caret index. An edit's text loses its commas, and any non-ASCII character becomes '?' so strtol
// stops there and the read fails. The whole text must parse and lie in range. Empty text parses as
// 0 and is taken when 0 is in range.
bool ReadBuddy(HWND upDown, UpDownState& state) {
    if (!(StyleOf(upDown) & UDS_SETBUDDYINT) || !IsWindow(state.buddy))
        return false;
    int value = 0;
    if (BuddyIsList(state.buddy)) {
        value = static_cast<int>(SendMessageW(state.buddy, LB_GETCARETINDEX, 0, 0));
        if (value < 0)
            return false;
    } else {
        WCHAR text[32];
        GetWindowTextW(state.buddy, text, 32);
        std::string plain;
        for (const WCHAR* p = text; *p; ++p)
            if (*p != u',')
                plain += *p < 0x80 ? static_cast<char>(*p) : '?';
        char* end = nullptr;
        long parsed = std::strtol(plain.c_str(), &end, state.base);
        if (*end || !InRange(state, static_cast<int>(parsed)))
            return false;
        value = static_cast<int>(parsed);
    }
    state.position = value;
    return true;
}

// A list buddy gets its selection moved to the position. An edit's text is set only when it
// differs ignoring case, so hex digits in either case count as equal and no text change is sent
// for them.
void WriteBuddy(HWND upDown, const UpDownState& state) {
    if (!(StyleOf(upDown) & UDS_SETBUDDYINT) || !IsWindow(state.buddy))
        return;
    if (BuddyIsList(state.buddy)) {
        SendMessageW(state.buddy, LB_SETCURSEL, state.position, 0);
        return;
    }
    std::u16string text = Format(state, !(StyleOf(upDown) & UDS_NOTHOUSANDS));
    WCHAR old[32];
    GetWindowTextW(state.buddy, old, 32);
    if (!EqualNoCase(old, text))
        SetWindowTextW(state.buddy, text.c_str());
}

// Returns whether the position changed. On overshoot, UDS_WRAP jumps to the opposite end;
// otherwise the value is clamped. Example: minimum 100, maximum 0, position 0, delta -1 gives a
// target of -1, which is out of range. pastMaximum is (false)==(false), which is true, so wrapping
// gives 100; clamping gives 0, no move, and so no buddy write.
bool Offset(HWND upDown, UpDownState& state, int delta) {
    int target = state.position + delta;
    if (!InRange(state, target)) {
        bool pastMaximum = (state.maximum > state.minimum) == (delta > 0);
        if (StyleOf(upDown) & UDS_WRAP)
            target = pastMaximum ? state.minimum : state.maximum;
        else
            target = Clamped(state, target);
    }
    bool moved = target != state.position;
    state.position = target;
    return moved;
}

// The parent sees the proposed delta in UDN_DELTAPOS and may rewrite change.iDelta before it is
// applied. State is fetched again after each call that runs other code, because the parent or
// buddy may destroy the control meanwhile. The scroll message goes out even when the step was
// refused or did not move.
void Step(HWND upDown, bool up) {
    auto* state = StateOf<UpDownState>(upDown);
    if (!state)
        return;
    int delta = static_cast<int>(state->accel.empty() ? 1 : state->accel.front().nInc);
    // With the default range (minimum 100, maximum 0), "up" with step 1 becomes delta -1, so the
    // position goes from 5 to 4.
    delta *= (up ? 1 : -1) * (state->maximum < state->minimum ? -1 : 1);
    NMUPDOWN change{{nullptr, 0, UDN_DELTAPOS}, state->position, delta};
    LRESULT refused = NotifyParent(upDown, change.hdr);
    if ((state = StateOf<UpDownState>(upDown)) == nullptr)
        return;
    if (!refused && Offset(upDown, *state, change.iDelta))
        WriteBuddy(upDown, *state);
    if ((state = StateOf<UpDownState>(upDown)) != nullptr)
        ScrollParent(upDown, !(StyleOf(upDown) & UDS_HORZ), SB_THUMBPOSITION, state->position);
}

// Up and down keys are consumed here and return 0 without reaching the buddy's own procedure.
// Other messages, and these keys once the control is gone, go to the saved procedure, or to
// DefWindowProcW if there is none.
LRESULT CALLBACK BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(buddy, kBuddyProcProperty));
    auto upDown = static_cast<HWND>(GetPropW(buddy, kUpDownProperty));
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindow(upDown)) {
        if (auto* state = StateOf<UpDownState>(upDown)) {
            // The buddy is read first so typed edits count; if the read fails, the step starts
            // from the stored position.
            ReadBuddy(upDown, *state);
            Step(upDown, wParam == VK_UP);
        }
        return 0;
    }
    return previous ? CallWindowProcW(previous, buddy, message, wParam, lParam)
                    : DefWindowProcW(buddy, message, wParam, lParam);
}

// Acts only on a buddy this control subclassed, which is marked by the property. The old procedure
// is put back only while BuddyProc is still installed, so a procedure set over it later stays in
// place.
void ReleaseBuddy(UpDownState& state) {
    HWND buddy = state.buddy;
    if (!IsWindow(buddy) || !GetPropW(buddy, kUpDownProperty))
        return;
    auto previous = reinterpret_cast<WNDPROC>(RemovePropW(buddy, kBuddyProcProperty));
    RemovePropW(buddy, kUpDownProperty);
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC)) == BuddyProc)
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

// UDS_ALIGNRIGHT and UDS_ALIGNLEFT narrow the buddy and put the control beside it, overlapping
// an edit's border by two pixels.
void Align(HWND upDown, HWND buddy) {
    // Example: a buddy spanning x 10 to 110 and a control 16 wide, aligned right, leaves the buddy
    // ending at 94 and puts the control at x 92, 18 wide, so it covers the buddy's last two
    // pixels. A control with no width is given 16.
    DWORD style = StyleOf(upDown);
    if (!(style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)))
        return;
    RECT own, rect;
    GetWindowRect(upDown, &own);
    GetWindowRect(buddy, &rect);
    // Window rects are in screen coordinates; mapping them into the buddy's parent gives the
    // coordinates MoveWindow expects.
    MapWindowPoints(nullptr, GetParent(buddy), reinterpret_cast<POINT*>(&rect), 2);
    int width = own.right - own.left > 0 ? own.right - own.left : 16;
    int x;
    if (style & UDS_ALIGNLEFT) {
        x = rect.left - 2;
        rect.left += width;
    } else {
        rect.right -= width;
        x = rect.right - 2;
    }
    MoveWindow(buddy, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    MoveWindow(upDown, x, rect.top, width + 2, rect.bottom - rect.top, TRUE);
}

// Returns the previous buddy, which is released first. A handle that is not a live window leaves
// the control with no buddy. The buddy is subclassed only under UDS_ARROWKEYS but is aligned in
// either case.
HWND SetBuddy(HWND upDown, UpDownState& state, HWND buddy) {
    HWND previous = state.buddy;
    ReleaseBuddy(state);
    state.buddy = IsWindow(buddy) ? buddy : nullptr;
    if (!state.buddy)
        return previous;
    if (StyleOf(upDown) & UDS_ARROWKEYS) {
        SetPropW(buddy, kUpDownProperty, upDown);
        SetPropW(buddy, kBuddyProcProperty,
                 reinterpret_cast<HANDLE>(GetWindowLongPtrW(buddy, GWLP_WNDPROC)));
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc));
    }
    Align(upDown, buddy);
    return previous;
}

// Clamps the value and writes the buddy, then returns the old position; no UDN_DELTAPOS or scroll
// message is sent.
LRESULT SetPosition(HWND upDown, UpDownState& state, int value) {
    int previous = state.position;
    state.position = Clamped(state, value);
    WriteBuddy(upDown, state);
    return previous;
}

LRESULT Messages(HWND upDown, UpDownState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The 16-bit range puts maximum in the low word and minimum in the high word, each
    // sign-extended. UDM_GETRANGE packs them back the same way, which truncates 32-bit values.
    case UDM_SETRANGE:
        state.maximum = static_cast<short>(LOWORD(lParam));
        state.minimum = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(state.maximum), static_cast<WORD>(state.minimum));
    case UDM_SETRANGE32:
        state.minimum = static_cast<int>(wParam);
        state.maximum = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state.minimum;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state.maximum;
        return 0;
    case UDM_SETPOS:
        return SetPosition(upDown, state, static_cast<short>(LOWORD(lParam)));
    case UDM_SETPOS32:
        return SetPosition(upDown, state, static_cast<int>(lParam));
    case UDM_GETPOS: {
        // The high word is 1 when the buddy could not be read; the low word then holds the last
        // stored position, truncated to 16 bits.
        bool failed = (StyleOf(upDown) & UDS_SETBUDDYINT) && !ReadBuddy(upDown, state);
        return MAKELONG(static_cast<WORD>(state.position), failed ? 1 : 0);
    }
    case UDM_GETPOS32: {
        bool failed = (StyleOf(upDown) & UDS_SETBUDDYINT) && !ReadBuddy(upDown, state);
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = failed;
        return state.position;
    }
    case UDM_SETBASE: {
        // Only 10 and 16 are accepted; any other base returns 0 and keeps the current one.
        if (wParam != 10 && wParam != 16)
            return 0;
        int previous = state.base;
        state.base = static_cast<int>(wParam);
        return previous;
    }
    case UDM_GETBASE:
        return state.base;
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(upDown, state, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(state.buddy);
    case UDM_SETACCEL: {
        // Copies wParam entries. A null pointer or a zero count is refused and keeps the old
        // table.
        auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
        if (!accel || wParam == 0)
            return FALSE;
        state.accel.assign(accel, accel + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* out = reinterpret_cast<UDACCEL*>(lParam);
        // Copies at most wParam entries but returns the full count, so a caller can ask with 0 to
        // learn the size it needs.
        size_t count = std::min<size_t>(wParam, state.accel.size());
        if (out)
            std::copy_n(state.accel.begin(), count, out);
        return static_cast<LRESULT>(state.accel.size());
    }
    }
    return 0;
}

// The "up" half is the right half when horizontal and the top half otherwise: with a client 20
// tall, a click at y 5 is up since 5 < 10. Focusing an edit buddy can run code that destroys the
// control, so state is looked up again. Capture makes the button-up arrive here.
void Pressed(HWND upDown, UpDownState& state, LPARAM lParam) {
    RECT client = ClientRectOf(upDown);
    bool up = (StyleOf(upDown) & UDS_HORZ) ? GET_X_LPARAM(lParam) >= client.right / 2
                                           : GET_Y_LPARAM(lParam) < client.bottom / 2;
    WCHAR name[16];
    if (IsWindow(state.buddy) && GetClassNameW(state.buddy, name, 16) && EqualNoCase(name, u"Edit"))
        SetFocus(state.buddy);
    auto* after = StateOf<UpDownState>(upDown);
    if (!after)
        return;
    ReadBuddy(upDown, *after);
    after->pressed = true;
    SetCapture(upDown);
    Step(upDown, up);
}

} // namespace

LRESULT CALLBACK UpDownProc(HWND upDown, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = &EnsureState<UpDownState>(upDown);
    // Messages from UDM_SETRANGE through UDM_GETPOS32 are handled by Messages before any other
    // case.
    if (message >= UDM_SETRANGE && message <= UDM_GETPOS32)
        return Messages(upDown, *state, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // UDS_AUTOBUDDY takes the window just before this one in sibling order.
        if (StyleOf(upDown) & UDS_AUTOBUDDY)
            SetBuddy(upDown, *state, GetWindow(upDown, GW_HWNDPREV));
        return 0;
    case WM_DESTROY:
        // Puts the buddy's procedure back so its keys stop reaching a destroyed control.
        ReleaseBuddy(*state);
        return 0;
    case WM_LBUTTONDOWN:
        Pressed(upDown, *state, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (state->pressed) {
            state->pressed = false;
            ReleaseCapture();
            ScrollParent(upDown, !(StyleOf(upDown) & UDS_HORZ), SB_ENDSCROLL, state->position);
        }
        return 0;
    case WM_ENABLE:
        MarkInvalid(upDown, nullptr, TRUE);
        return 0;
    }
    return DefWindowProcW(upDown, message, wParam, lParam);
}

} // namespace qd::user
