// Trackbars. A person moves the thumb with the arrow keys (a line), Page Up and Page Down (a
// page), Home and End, by clicking the channel beside the thumb (a page towards the click) or
// by dragging it; each move is told to the parent with WM_HSCROLL (WM_VSCROLL for TBS_VERT),
// a drag with TB_THUMBTRACK on the way and TB_THUMBPOSITION at the end, and every action
// closes with TB_ENDTRACK. TBM_SETPOS and the other messages from code notify nobody.
#include "control_procs.h"
#include "geometry.h"
#include "notify.h"
#include "painting.h"
#include "window_store.h"

#include <algorithm>

namespace qd::user {
namespace {

// The thumb is 2 * kThumbHalf + 1 = 11 pixels long along the axis. The channel is inset by
// kThumbHalf at each end.
constexpr int kThumbHalf = 5;

// defaultPage keeps page at a fifth of the range until TBM_SETPAGESIZE gives its own value.
// dragging and paging record what the current button press started, and Released clears them.
// ticFrequency is only stored.
struct TrackbarState : ControlState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int line = 1;
    int page = 20;
    bool defaultPage = true;
    int ticFrequency = 1;
    bool dragging = false;
    bool paging = false;
};

DWORD StyleOf(HWND trackbar) {
    return static_cast<DWORD>(GetWindowLongW(trackbar, GWL_STYLE));
}
bool Vertical(HWND trackbar) {
    return (StyleOf(trackbar) & TBS_VERT) != 0;
}

void Notify(HWND trackbar, WORD code, int position = 0) {
    ScrollParent(trackbar, Vertical(trackbar), code, position);
}

int Length(HWND trackbar) {
    RECT client = ClientRectOf(trackbar);
    return Vertical(trackbar) ? client.bottom : client.right;
}

// Pixels between the first and last thumb centres, never below 1 so divisions by it are safe. A
// client 120 pixels long gives 120 - 10 - 1 = 109.
int Span(HWND trackbar) {
    return std::max(1, Length(trackbar) - 2 * kThumbHalf - 1);
}

// Rounds to the nearest pixel. With range 0 to 100 and span 109, position 50 gives 5 + (50 * 109 +
// 50) / 100 = 60. An empty or inverted range puts the thumb at the start.
int PixelOf(HWND trackbar, const TrackbarState& state, int position) {
    int range = state.maximum - state.minimum;
    if (range <= 0)
        return kThumbHalf;
    return kThumbHalf +
           static_cast<int>(
               (static_cast<long long>(position - state.minimum) * Span(trackbar) + range / 2) /
               range);
}

// This is the inverse of PixelOf. Pixel 60 gives offset 55 and (55 * 100 + 54) / 109 = 50. Pixels
// outside the channel clamp to its ends.
int PositionAt(HWND trackbar, const TrackbarState& state, int pixel) {
    int range = state.maximum - state.minimum;
    long long offset = std::clamp(pixel - kThumbHalf, 0, Span(trackbar));
    int position =
        state.minimum + static_cast<int>((offset * range + Span(trackbar) / 2) / Span(trackbar));
    return std::clamp(position, state.minimum, state.maximum);
}

// Moves the thumb by a step from the keyboard or the channel; tells no one when it stands at
// that end already.
void Move(HWND trackbar, TrackbarState& state, WORD code, int target) {
    target = std::clamp(target, state.minimum, state.maximum);
    if (target == state.position)
        return;
    state.position = target;
    MarkInvalid(trackbar, nullptr, FALSE);
    Notify(trackbar, code);
}

void KeyDown(HWND trackbar, TrackbarState& state, WPARAM key) {
    // TBS_DOWNISLEFT swaps the arrows, so Left and Up then raise the position and report
    // TB_LINEDOWN. Page Up, Page Down, Home and End are not swapped.
    bool swapped = (StyleOf(trackbar) & TBS_DOWNISLEFT) != 0;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        swapped ? Move(trackbar, state, TB_LINEDOWN, state.position + state.line)
                : Move(trackbar, state, TB_LINEUP, state.position - state.line);
        return;
    case VK_RIGHT:
    case VK_DOWN:
        swapped ? Move(trackbar, state, TB_LINEUP, state.position - state.line)
                : Move(trackbar, state, TB_LINEDOWN, state.position + state.line);
        return;
    case VK_PRIOR:
        Move(trackbar, state, TB_PAGEUP, state.position - state.page);
        return;
    case VK_NEXT:
        Move(trackbar, state, TB_PAGEDOWN, state.position + state.page);
        return;
    case VK_HOME:
        Move(trackbar, state, TB_TOP, state.minimum);
        return;
    case VK_END:
        Move(trackbar, state, TB_BOTTOM, state.maximum);
        return;
    }
}

bool IsMoveKey(WPARAM key) {
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN || key == VK_PRIOR ||
           key == VK_NEXT || key == VK_HOME || key == VK_END;
}

int AlongAxis(HWND trackbar, LPARAM lParam) {
    return Vertical(trackbar) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

// Focus and capture come first. A press within kThumbHalf of the thumb centre starts a drag;
// elsewhere the thumb moves one page towards the click, with no repeat. With the thumb at 60, a
// press at 63 drags and a press at 80 pages down. The state is looked up after SetFocus, whose
// focus messages run other code.
void Pressed(HWND trackbar, LPARAM lParam) {
    SetFocus(trackbar);
    auto* state = StateOf<TrackbarState>(trackbar);
    if (!state)
        return;
    int at = AlongAxis(trackbar, lParam);
    int thumb = PixelOf(trackbar, *state, state->position);
    SetCapture(trackbar);
    if (std::abs(at - thumb) <= kThumbHalf) {
        state->dragging = true;
        return;
    }
    state->paging = true;
    if (at < thumb)
        Move(trackbar, *state, TB_PAGEUP, state->position - state->page);
    else
        Move(trackbar, *state, TB_PAGEDOWN, state->position + state->page);
}

// Only moves during a drag, and TB_THUMBTRACK is sent only when the position actually changes.
void Dragged(HWND trackbar, TrackbarState& state, LPARAM lParam) {
    if (!state.dragging)
        return;
    int position = PositionAt(trackbar, state, AlongAxis(trackbar, lParam));
    if (position == state.position)
        return;
    state.position = position;
    MarkInvalid(trackbar, nullptr, FALSE);
    Notify(trackbar, TB_THUMBTRACK, position);
}

// NM_RELEASEDCAPTURE reaches the parent after capture is released.
void ReleasedCapture(HWND trackbar) {
    ReleaseCapture();
    NMHDR header{nullptr, 0, NM_RELEASEDCAPTURE};
    NotifyParent(trackbar, header);
}

// A drag ends with TB_THUMBPOSITION, then TB_ENDTRACK. The state is looked up again because the
// parent's handling of those notifications may have destroyed the trackbar.
void Released(HWND trackbar, TrackbarState& state) {
    if (state.dragging) {
        state.dragging = false;
        Notify(trackbar, TB_THUMBPOSITION, state.position);
        Notify(trackbar, TB_ENDTRACK);
        ReleasedCapture(trackbar);
    }
    auto* after = StateOf<TrackbarState>(trackbar);
    if (after && after->paging) {
        after->paging = false;
        Notify(trackbar, TB_ENDTRACK);
        ReleasedCapture(trackbar);
    }
}

// The position is clamped into the new range; an inverted range pins it to the minimum. With a
// default page, range 0 to 100 gives 20, and 0 to 3 gives 1.
void SetRange(TrackbarState& state, int minimum, int maximum) {
    state.minimum = minimum;
    state.maximum = maximum;
    state.position = std::clamp(state.position, minimum, std::max(minimum, maximum));
    if (state.defaultPage)
        state.page = std::max(1, (maximum - minimum) / 5);
}

// Setters notify nobody and repaint only when wParam is non-zero. The page and line size messages
// return their previous value first, so they never repaint.
LRESULT Messages(HWND trackbar, TrackbarState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TBM_GETPOS:
        return state.position;
    case TBM_GETRANGEMIN:
        return state.minimum;
    case TBM_GETRANGEMAX:
        return state.maximum;
    case TBM_SETPOS:
        state.position = std::clamp(static_cast<int>(lParam), state.minimum,
                                    std::max(state.minimum, state.maximum));
        break;
    case TBM_SETRANGE:
        // The minimum is in the low word and the maximum in the high word, each sign-extended from
        // 16 bits.
        SetRange(state, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case TBM_SETRANGEMIN:
        SetRange(state, static_cast<int>(lParam), state.maximum);
        break;
    case TBM_SETRANGEMAX:
        SetRange(state, state.minimum, static_cast<int>(lParam));
        break;
    case TBM_SETTICFREQ:
        state.ticFrequency = static_cast<int>(wParam);
        break;
    case TBM_SETPAGESIZE: {
        int previous = state.page;
        state.defaultPage = static_cast<int>(lParam) == -1;
        // -1 restores 20 and lets later range changes recompute the page.
        state.page = state.defaultPage ? 20 : static_cast<int>(lParam);
        return previous;
    }
    case TBM_GETPAGESIZE:
        return state.page;
    case TBM_SETLINESIZE: {
        int previous = state.line;
        state.line = static_cast<int>(lParam);
        return previous;
    }
    case TBM_GETLINESIZE:
        return state.line;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return 0;
        RECT client = ClientRectOf(trackbar);
        // The thumb rectangle is 11 pixels along the axis around the thumb centre, for example
        // {55, 0, 66, bottom} at pixel 60. The channel runs from kThumbHalf to the length minus
        // kThumbHalf. Both span the full client width across the axis.
        int centre = message == TBM_GETTHUMBRECT ? PixelOf(trackbar, state, state.position) : 0;
        int from = message == TBM_GETTHUMBRECT ? centre - kThumbHalf : kThumbHalf;
        int to =
            message == TBM_GETTHUMBRECT ? centre + kThumbHalf + 1 : Length(trackbar) - kThumbHalf;
        *rect =
            Vertical(trackbar) ? RECT{0, from, client.right, to} : RECT{from, 0, to, client.bottom};
        return 0;
    }
    default:
        return 0;
    }
    if (wParam)
        MarkInvalid(trackbar, nullptr, FALSE);
    return 0;
}

} // namespace

LRESULT CALLBACK TrackbarProc(HWND trackbar, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = &EnsureState<TrackbarState>(trackbar);
    // Every message from TBM_GETPOS to TBM_GETCHANNELRECT goes to Messages, and those it does not
    // know answer 0.
    if (message >= TBM_GETPOS && message <= TBM_GETCHANNELRECT)
        return Messages(trackbar, *state, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        // Asking for the arrows keeps the dialog from using them to move focus.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        KeyDown(trackbar, *state, wParam);
        return 0;
    case WM_KEYUP:
        // TB_ENDTRACK follows every move key's release, even when the key press did not move the
        // thumb.
        if (IsMoveKey(wParam))
            Notify(trackbar, TB_ENDTRACK);
        return 0;
    case WM_LBUTTONDOWN:
        Pressed(trackbar, lParam);
        return 0;
    case WM_MOUSEMOVE:
        Dragged(trackbar, *state, lParam);
        return 0;
    case WM_LBUTTONUP:
        Released(trackbar, *state);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        MarkInvalid(trackbar, nullptr, FALSE);
        return 0;
    }
    return DefWindowProcW(trackbar, message, wParam, lParam);
}

// Computes the pixel of the current thumb and of another position, clamped to the range, on the
// centre line across the axis. Press at thumb and release at target to drag between them. Answers
// false for a window without trackbar state.
bool TrackbarThumbPoint(HWND trackbar, int position, POINT& thumb, POINT& target) {
    auto* state = StateOf<TrackbarState>(trackbar);
    if (!state)
        return false;
    RECT client = ClientRectOf(trackbar);
    int from = PixelOf(trackbar, *state, state->position);
    int to = PixelOf(trackbar, *state, std::clamp(position, state->minimum, state->maximum));
    if (Vertical(trackbar)) {
        thumb = POINT{client.right / 2, from};
        target = POINT{client.right / 2, to};
    } else {
        thumb = POINT{from, client.bottom / 2};
        target = POINT{to, client.bottom / 2};
    }
    return true;
}

} // namespace qd::user
