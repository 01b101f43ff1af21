// What a person does, turned into the messages Windows would deliver: mouse buttons over a
// point of a window (a hidden window takes nothing; a disabled or transparent one passes the
// mouse to its parent, as hit-testing does), keys through the dialog manager of the window
// with the focus, and characters typed into it.
#include "clipboard.h"
#include "control_procs.h"
#include "dialog_manager.h"
#include "focus.h"
#include "geometry.h"
#include "message_queue.h"
#include "painting.h"
#include "window_tree.h"

#include <qd/platform.h>
#include <qd/user_control.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace qd::user {
namespace {

// Climbs through parents until it finds an enabled window whose WM_NCHITTEST answer is not
// HTTRANSPARENT. The point is re-mapped into each parent's client coordinates so it stays on the
// same spot. The hit test is sent with lParam 0, so the answer does not depend on the point.
// Returns nullptr for a hidden start or when no window takes the press.
HWND MouseTarget(HWND window, POINT& point) {
    if (!IsShown(window))
        return nullptr;
    HWND target = window;
    while (target) {
        bool usable = IsWindowEnabled(target) != FALSE;
        if (usable && SendMessageW(target, WM_NCHITTEST, 0, 0) != HTTRANSPARENT)
            return target;
        HWND parent = GetAncestor(target, GA_PARENT);
        if (parent)
            MapWindowPoints(target, parent, &point, 1);
        target = parent;
    }
    return nullptr;
}

// A button pressed and released at a point of the window; answers whether the window itself
// took it.
bool Press(HWND window, POINT point, UINT down, UINT up) {
    HWND target = MouseTarget(window, point);
    if (!target)
        return false;
    LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageW(target, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, at);
    // The down message may set capture, as an up-down does; the up message then goes to the
    // capturing window, with the point mapped into its coordinates.
    HWND capture = GetCapture();
    HWND receiver = capture ? capture : target;
    if (IsWindow(receiver)) {
        if (receiver != target)
            MapWindowPoints(target, receiver, &point, 1);
        SendMessageW(receiver, up, 0, MAKELPARAM(point.x, point.y));
    }
    // False when a parent stood in for the window, even though messages were sent.
    return target == window;
}

HWND DialogOf(HWND window) {
    HWND top = TopLevelOf(window);
    return DialogStateOf(top) ? top : nullptr;
}

// Messages for a window inside a dialog go through IsDialogMessageW of its top-level window, so
// the dialog manager handles navigation keys. Any other window's messages are translated and
// dispatched.
void Deliver(MSG msg) {
    if (HWND dialog = DialogOf(msg.hwnd)) {
        IsDialogMessageW(dialog, &msg);
    } else {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool ClassIs(HWND window, const char16_t* name) {
    WCHAR className[32];
    return GetClassNameW(window, className, 32) && EqualNoCase(className, name);
}

bool Reachable(HWND control) {
    return IsShown(control) && IsUsable(control);
}

// An item outside the client area is scrolled to first and its rect read again, so the click lands
// on it. A bad index fails at LB_ERR.
bool ChooseListItem(HWND list, int index) {
    RECT rect;
    if (SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return false;
    RECT client = ClientRectOf(list);
    if (rect.top < 0 || rect.bottom > client.bottom) {
        SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, index), 0);
        SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    }
    return Press(list, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                 WM_LBUTTONDOWN, WM_LBUTTONUP);
}

} // namespace
} // namespace qd::user

namespace qd {

using namespace user;

bool Click(HWND window) {
    return Press(window, ClientCentre(window), WM_LBUTTONDOWN, WM_LBUTTONUP);
}

bool RightClick(HWND window) {
    return Press(window, ClientCentre(window), WM_RBUTTONDOWN, WM_RBUTTONUP);
}

bool RequestHelp(HWND window) {
    if (!IsShown(window))
        return false;
    POINT centre = ClientCentre(window);
    ClientToScreen(window, &centre);
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(window), window, 0, centre};
    SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    return true;
}

bool TypeKeys(std::u16string_view text) {
    // Focus is read again before each character, since one may move it. If nothing has focus, this
    // returns false with the earlier characters already delivered.
    for (char16_t c : text) {
        HWND focus = GetFocus();
        if (!focus)
            return false;
        Deliver(MSG{focus, WM_CHAR, c, 1, 0, {}});
    }
    return true;
}

bool TypeText(HWND control, std::u16string_view text) {
    if (!Reachable(control))
        return false;
    // Fails unless the focus actually lands on the control.
    FocusDialogControl(control);
    return GetFocus() == control && TypeKeys(text);
}

bool PressKey(UINT virtualKey, bool shift) {
    HWND focus = GetFocus();
    if (!focus)
        return false;
    // Shift is marked down around the whole press and released last.
    if (shift)
        SetKeyDown(VK_SHIFT, true);
    SetKeyDown(static_cast<int>(virtualKey), true);
    Deliver(MSG{focus, WM_KEYDOWN, virtualKey, 1, 0, {}});
    // Messages posted during the key-down are dispatched before the key-up. The key-up goes to
    // whatever window has the focus then, which may differ from the first.
    DispatchPostedMessages();
    SetKeyDown(static_cast<int>(virtualKey), false);
    if (HWND now = GetFocus())
        Deliver(MSG{now, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001), 0, {}});
    if (shift)
        SetKeyDown(VK_SHIFT, false);
    return true;
}

bool Paste(HWND control, std::u16string_view text) {
    if (!Reachable(control))
        return false;
    // The clipboard text is replaced first, then one control character is typed into the focused
    // control.
    ClipboardText() = std::u16string(text);
    FocusDialogControl(control);
    return GetFocus() == control && TypeKeys(std::u16string_view(u"\x16", 1));
}

bool ChooseItem(HWND control, int index) {
    if (!Reachable(control))
        return false;
    if (ClassIs(control, u"ListBox"))
        return ChooseListItem(control, index);
    // A combo box must take the click before an item is picked from it.
    if (!ClassIs(control, u"ComboBox") || !Click(control))
        return false;
    return ComboPickDroppedItem(control, index);
}

bool ClickUpDown(HWND upDown, bool up) {
    RECT client = ClientRectOf(upDown);
    bool horizontal = (GetWindowLongW(upDown, GWL_STYLE) & UDS_HORZ) != 0;
    // Quarter points fall well inside the halves that Pressed uses: in a control 20 tall, up is at
    // y 5 and down at y 15.
    POINT point = horizontal
                      ? POINT{up ? client.right * 3 / 4 : client.right / 4, client.bottom / 2}
                      : POINT{client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4};
    return Press(upDown, point, WM_LBUTTONDOWN, WM_LBUTTONUP);
}

bool DragTrackbar(HWND trackbar, int position) {
    POINT thumb, target;
    if (!Reachable(trackbar) || !TrackbarThumbPoint(trackbar, position, thumb, target))
        return false;
    SendMessageW(trackbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb.x, thumb.y));
    SendMessageW(trackbar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    SendMessageW(trackbar, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
    // Where the pixels are too few for every position, the arrow keys make up the rest.
    for (LRESULT now = SendMessageW(trackbar, TBM_GETPOS, 0, 0); now != position;) {
        if (GetFocus() != trackbar)
            return false;
        PressKey(now < position ? VK_RIGHT : VK_LEFT);
        LRESULT next = SendMessageW(trackbar, TBM_GETPOS, 0, 0);
        if (std::abs(next - position) >= std::abs(now - position))
            return false;
        now = next;
    }
    return true;
}

bool ChooseSheetPage(HWND sheet, int index) {
    auto tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    RECT rect;
    if (!tab || !SendMessageW(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)))
        return false;
    // Success is judged by the tab control's selection, not by Press.
    Press(tab, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, WM_LBUTTONDOWN,
          WM_LBUTTONUP);
    return SendMessageW(tab, TCM_GETCURSEL, 0, 0) == index;
}

std::u16string DisplayedText(HWND control) {
    if (ClassIs(control, u"Edit"))
        return EditDisplayText(control);
    int length = GetWindowTextLengthW(control);
    // One extra slot holds the terminator; the text is then cut to the count actually copied.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return text;
}

std::vector<std::u16string> ComboItemTexts(HWND combo) {
    std::vector<std::u16string> texts;
    auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        auto length = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0));
        // A negative length is treated as 0, giving empty text.
        std::u16string text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(std::max(length, 0)));
        texts.push_back(std::move(text));
    }
    return texts;
}

std::optional<std::u16string> TooltipTextAt(HWND tooltip, HWND window, POINT point) {
    return TooltipAt(tooltip, window, point);
}

int PumpMessages() {
    int total = 0;
    // Each round dispatches posted messages and paints waiting windows. The loop stops at the
    // first round that does nothing, or after 1000 rounds, and returns the total.
    for (int round = 0; round < 1000; ++round) {
        int sent = DispatchPostedMessages() + PaintWaitingWindows(nullptr);
        if (sent == 0)
            break;
        total += sent;
    }
    return total;
}

void Paint(HWND window) {
    PaintWaitingWindows(window);
}

std::vector<Invalidation> Invalidations() {
    return RecordedInvalidations();
}

} // namespace qd
