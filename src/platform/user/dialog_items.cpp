// The controls of a dialog: finding them, their texts, numbers and check states, the tab and
// group order, dialog units, and the dialog manager's keyboard handling.
#include "dialog_manager.h"
#include "window_tree.h"

#include <qd/platform.h>

#include <algorithm>
#include <string>

using namespace qd::user;

namespace {

// Visible and not disabled: hidden or disabled windows are skipped in tab and group walks.
bool Reachable(HWND window) {
    Window* w = Find(window);
    return w && (w->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The controls of a dialog in tab order: children in creation order, with the controls of a
// visible child that holds controls itself (WS_EX_CONTROLPARENT, a property page) in its place.
void CollectTabOrder(HWND parent, std::vector<HWND>& out) {
    for (HWND child : ChildrenOf(parent)) {
        Window* w = Find(child);
        if (!w)
            continue;
        // A control parent that is hidden, disabled or empty is listed as a single control
        // instead.
        if ((w->exStyle & WS_EX_CONTROLPARENT) && Reachable(child) && !w->children.empty())
            CollectTabOrder(child, out);
        else
            out.push_back(child);
    }
}

bool IsTabStop(HWND window) {
    return Reachable(window) && IsUsable(window) && (Find(window)->style & WS_TABSTOP);
}

// The group of a control: from the nearest control at or before it that starts a group
// (WS_GROUP, or the first child) up to the next one that starts another.
std::pair<size_t, size_t> GroupAround(const std::vector<HWND>& siblings, size_t index) {
    size_t first = index;
    // Walks back to the nearest WS_GROUP control, stopping at the first child, which starts a
    // group either way, and forward to the next WS_GROUP control, which is excluded. With siblings
    // A(WS_GROUP), B, C, D(WS_GROUP), E and index 2, the group is [0, 3): A, B and C.
    while (first > 0 && !(Find(siblings[first])->style & WS_GROUP))
        --first;
    size_t end = index + 1;
    while (end < siblings.size() && !(Find(siblings[end])->style & WS_GROUP))
        ++end;
    return {first, end};
}

int ParseInt(const std::u16string& text, bool isSigned, bool& ok) {
    // Leading spaces are skipped; a sign is accepted only for signed parsing.
    size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (isSigned && i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        value = value * 10 + (text[i] - u'0');
        // Stops as soon as the value passes the largest magnitude allowed, so the long long cannot
        // overflow; the digits left unread then make the parse fail.
        if (value > (isSigned ? 2147483648LL : 4294967295LL))
            break;
    }
    long long limit = isSigned ? (negative ? 2147483648LL : 2147483647LL) : 4294967295LL;
    // Every character after the spaces must belong to the number, so "12 " or an empty text fails.
    // The signed range is -2147483648 to 2147483647; "-2147483648" passes with value 2147483648
    // against the negative limit.
    ok = digits > 0 && i == text.size() && value <= limit;
    if (!ok)
        return 0;
    // Unsigned values above the int range travel through int: "4294967295" comes back as -1, and
    // GetDlgItemInt turns it back into 4294967295.
    return static_cast<int>(static_cast<unsigned>(negative ? -value : value));
}

HWND ClickTargetOfDefault(HWND dialog, HWND focus) {
    // A focused push button, default or not, is the one Enter clicks.
    if (focus && IsChild(dialog, focus) &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return focus;
    return nullptr;
}

void PressDefault(HWND dialog) {
    if (HWND button = ClickTargetOfDefault(dialog, GetFocus())) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        return;
    }
    LRESULT defId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    // Next comes the dialog's default id; a disabled default button swallows Enter without a
    // command, while an id with no control still sends one with a null lParam.
    if (HIWORD(defId) == DC_HASDEFID) {
        HWND button = GetDlgItem(dialog, LOWORD(defId));
        if (!button || IsWindowEnabled(button))
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(LOWORD(defId), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        return;
    }
    SendMessageW(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

bool MoveInGroup(HWND dialog, HWND focus, bool previous) {
    HWND next = GetNextDlgGroupItem(dialog, focus, previous);
    // Answers true in every case, so arrow keys are consumed even when there is nothing to move
    // to.
    if (!next)
        return true;
    // Only an exact radio-button code takes this branch: focus moves, and an unchecked auto radio
    // button is clicked; other controls get the focus through WM_NEXTDLGCTL.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) == (DLGC_BUTTON | DLGC_RADIOBUTTON)) {
        SetFocus(next);
        if ((GetWindowLongW(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
            SendMessageW(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageW(next, BM_CLICK, 1, 0);
    } else {
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), 1);
    }
    return true;
}

bool HandleDialogKey(HWND dialog, const MSG& msg) {
    LRESULT code =
        SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    // A control asking for the whole message keeps every key.
    if (code & DLGC_WANTMESSAGE)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        // wParam is nonzero when Shift is held, which asks for the previous control.
        SendMessageW(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0, 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        return MoveInGroup(dialog, msg.hwnd, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
    case VK_ESCAPE:
        SendMessageW(dialog, WM_COMMAND, IDCANCEL,
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    case VK_RETURN:
        PressDefault(dialog);
        return true;
    }
    // Other keys are not handled here; IsDialogMessageW then translates and dispatches them.
    return false;
}

} // namespace

extern "C" {

HWND WINAPI GetDlgItem(HWND dialog, int id) {
    Window* parent = Find(dialog);
    if (!parent)
        return nullptr;
    HWND child = ChildWithId(*parent, id);
    if (!child)
        SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return child;
}

int WINAPI GetDlgCtrlID(HWND window) {
    Window* w = Find(window);
    return w ? static_cast<int>(w->id) : 0;
}

LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control && SetWindowTextW(control, text);
}

UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (text && maxCount > 0)
            text[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(control, text, maxCount));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // Signed values are reinterpreted: 4294967295 is written as "-1".
    std::string digits = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    std::u16string text = qd::ToUtf16(digits);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    int length = GetWindowTextLengthW(control);
    // One extra character for the terminator; the string is then cut to what was copied.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(GetWindowTextW(control, text.data(), length + 1));
    bool ok = false;
    int value = ParseInt(text, isSigned != FALSE, ok);
    if (translated)
        *translated = ok;
    return static_cast<UINT>(value);
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button)
        return FALSE;
    SendMessageW(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    return button ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!Find(dialog))
        return FALSE;
    // Only direct children are scanned; each one with an id in the range is set, checkId checked
    // and the rest unchecked.
    for (HWND child : ChildrenOf(dialog)) {
        int id = GetDlgCtrlID(child);
        if (id >= firstId && id <= lastId)
            SendMessageW(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!Find(dialog))
        return nullptr;
    std::vector<HWND> order;
    CollectTabOrder(dialog, order);
    if (order.empty())
        return nullptr;
    size_t count = order.size();
    auto at = std::find(order.begin(), order.end(), control);
    // An unknown control starts the walk just outside the list: forward from the last entry
    // reaches index 0 first, and backward from index 0 reaches the last.
    size_t start = at == order.end() ? (previous ? 0 : count - 1) : at - order.begin();
    for (size_t step = 1; step <= count; ++step) {
        // step % count turns the last step into offset 0, so the walk ends on the start itself:
        // with count 4, start 1 and previous, indexes 0, 3, 2 and 1 are tried.
        size_t i = previous ? (start + count - step % count) % count : (start + step) % count;
        if (IsTabStop(order[i]))
            return order[i];
    }
    // With no other tab stop, the control passed in is answered.
    return control;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!Find(dialog))
        return nullptr;
    if (!control) {
        // Without a control, the first reachable, usable control in tab order is answered.
        std::vector<HWND> order;
        CollectTabOrder(dialog, order);
        for (HWND each : order)
            if (Reachable(each) && IsUsable(each))
                return each;
        return nullptr;
    }
    Window* w = Find(control);
    if (!w || !w->parent)
        return nullptr;
    std::vector<HWND> siblings = ChildrenOf(w->parent);
    size_t index = std::find(siblings.begin(), siblings.end(), control) - siblings.begin();
    auto [first, end] = GroupAround(siblings, index);
    size_t size = end - first;
    // Steps 1 to size - 1 visit every other member of the group, wrapping at its end, and never
    // the control itself.
    for (size_t step = 1; step < size; ++step) {
        size_t offset =
            previous ? (index - first + size - step) % size : (index - first + step) % size;
        HWND candidate = siblings[first + offset];
        if (Reachable(candidate) && IsUsable(candidate))
            return candidate;
    }
    return control;
}

LONG WINAPI GetDialogBaseUnits(void) {
    // Fixed base units: width in the low word, height in the high word.
    return MAKELONG(8, 16);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    DialogState* state = DialogStateOf(dialog);
    if (!state || !rect) {
        // A known dialog with a null rectangle gets ERROR_INVALID_PARAMETER; any other failure
        // gets ERROR_INVALID_WINDOW_HANDLE.
        SetLastError(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    rect->left = DialogUnitsX(*state, rect->left);
    rect->right = DialogUnitsX(*state, rect->right);
    rect->top = DialogUnitsY(*state, rect->top);
    rect->bottom = DialogUnitsY(*state, rect->bottom);
    return TRUE;
}

BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !Find(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN && HandleDialogKey(dialog, *msg))
        return TRUE;
    // Every other message of the dialog is dispatched here and TRUE is answered, so the caller
    // must not dispatch it again.
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

} // extern "C"
