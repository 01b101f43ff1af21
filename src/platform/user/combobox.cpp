// Combo boxes. CB_SETCURSEL and the other messages from code notify nobody. A person who
// drops the list and clicks an item causes CBN_DROPDOWN, then CBN_SELENDOK, CBN_CLOSEUP and
// CBN_SELCHANGE (even for the item already selected); the arrow keys on a closed list send
// CBN_SELCHANGE alone. Owner-drawn combo boxes measure their edit field (item -1) and, with
// fixed heights, their items when they are made; variable heights are measured per item.
#include "control_procs.h"
#include "geometry.h"
#include "item_list.h"
#include "notify.h"
#include "owner_draw.h"
#include "painting.h"
#include "window_store.h"

#include <algorithm>

namespace qd::user {
namespace {

// current is the selected index or CB_ERR; dropped tells whether the list is shown; editHeight is
// the edit field's height (item -1), 16 until an owner-drawn box measures it.
struct ComboState : ControlState {
    ItemList list;
    int current = CB_ERR;
    bool dropped = false;
    bool focused = false;
    UINT editHeight = 16;
};

DWORD StyleOf(HWND combo) {
    return static_cast<DWORD>(GetWindowLongW(combo, GWL_STYLE));
}
bool HasEdit(HWND combo) {
    // The low two bits of the style give the combo type; only CBS_DROPDOWNLIST has no edit field.
    return (StyleOf(combo) & 3) != CBS_DROPDOWNLIST;
}

// Runs at WM_CREATE and copies the style into the item list. An owner-drawn box without
// CBS_HASSTRINGS keeps no item text, only item data.
void Configure(HWND combo, ComboState& state) {
    DWORD style = StyleOf(combo);
    ItemList& items = state.list;
    items.control = combo;
    items.ownerType = ODT_COMBOBOX;
    items.ownerDrawn = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    items.variableHeight = (style & CBS_OWNERDRAWVARIABLE) != 0;
    items.hasStrings = !items.ownerDrawn || (style & CBS_HASSTRINGS);
    items.sorted = (style & CBS_SORT) != 0;
    if (!items.ownerDrawn)
        return;
    // WM_MEASUREITEM for item -1 sizes the edit field, starting from 16; a fixed-height box
    // measures item 0 once and uses the answer for all its items.
    state.editHeight = SendMeasureItem(combo, ODT_COMBOBOX, static_cast<UINT>(-1), 0, 16);
    if (style & CBS_OWNERDRAWFIXED)
        items.itemHeight = SendMeasureItem(combo, ODT_COMBOBOX, 0, 0, items.itemHeight);
}

// The text of a combo box with an edit field follows the item chosen.
void Select(HWND combo, ComboState& state, int index) {
    // In a box with an edit field the window text follows the selection, so WM_GETTEXT through
    // DefWindowProcW returns it, and CB_ERR empties it. A drop-down list keeps no text; Text
    // answers from the item.
    state.current = index;
    if (HasEdit(combo) && state.list.hasStrings)
        Find(combo)->text = index >= 0 ? state.list.items[index].text : u"";
    MarkInvalid(combo, nullptr, TRUE);
}

void Drop(HWND combo, ComboState& state) {
    if (state.dropped)
        return;
    // CBN_DROPDOWN goes out before the flag is set, so the parent sees the list still closed; the
    // state is looked up again because the parent may destroy the box.
    NotifyParent(combo, CBN_DROPDOWN);
    if (ComboState* after = StateOf<ComboState>(combo))
        after->dropped = true;
}

void RollUp(HWND combo, bool chosen) {
    auto* state = StateOf<ComboState>(combo);
    if (!state || !state->dropped)
        return;
    // CBN_SELENDOK or CBN_SELENDCANCEL comes while the list still counts as dropped, then the flag
    // is cleared and CBN_CLOSEUP follows.
    NotifyParent(combo, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if ((state = StateOf<ComboState>(combo)) == nullptr)
        return;
    state->dropped = false;
    MarkInvalid(combo, nullptr, TRUE);
    NotifyParent(combo, CBN_CLOSEUP);
}

void KeyDown(HWND combo, ComboState& state, WPARAM key) {
    int count = state.list.Count();
    // Enter and Escape only close a dropped list; Enter counts as a choice.
    if (state.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        RollUp(combo, key == VK_RETURN);
        return;
    }
    if (key == VK_F4) {
        // F4 toggles the list, and closing it with F4 counts as a choice.
        state.dropped ? RollUp(combo, true) : Drop(combo, state);
        return;
    }
    if (count == 0 || (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END))
        return;
    // With current 2 of 5 items, VK_DOWN gives 3; at 4 it stays 4 but CBN_SELCHANGE is still sent;
    // with no selection, up or down both pick item 0.
    int index = state.current;
    if (key == VK_HOME)
        index = 0;
    else if (key == VK_END)
        index = count - 1;
    else if (index < 0)
        index = 0;
    else
        index = std::clamp(index + (key == VK_DOWN ? 1 : -1), 0, count - 1);
    Select(combo, state, index);
    NotifyParent(combo, CBN_SELCHANGE);
}

// A character typed into a drop-down list chooses the next item that starts with it.
void TypedIntoList(HWND combo, ComboState& state, WCHAR c) {
    WCHAR text[2] = {c, 0};
    // Searches from the current index for an item starting with the character (not exact), the
    // same call CB_SELECTSTRING makes.
    int index = state.list.FindText(state.current, reinterpret_cast<LPARAM>(text), false);
    if (index == CB_ERR)
        return;
    Select(combo, state, index);
    NotifyParent(combo, CBN_SELCHANGE);
}

void TypedIntoEdit(HWND combo, WCHAR c) {
    std::u16string& text = Find(combo)->text;
    // Backspace drops the last character and does nothing on empty text; other control characters
    // are ignored, and printable ones are appended.
    if (c == 0x08) {
        if (text.empty())
            return;
        text.pop_back();
    } else if (c >= 0x20) {
        text += c;
    } else {
        return;
    }
    MarkInvalid(combo, nullptr, TRUE);
    NotifyParent(combo, CBN_EDITUPDATE);
    // CBN_EDITUPDATE may destroy the box, so CBN_EDITCHANGE follows only if it still exists.
    if (IsWindow(combo))
        NotifyParent(combo, CBN_EDITCHANGE);
}

void Paint(HWND combo, ComboState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(combo, &paint);
    if (state.list.ownerDrawn) {
        RECT client = ClientRectOf(combo);
        // The field is inset 3 pixels and leaves room on the right for the arrow, one scroll bar
        // wide; it is editHeight tall.
        RECT field{3, 3, client.right - 3 - GetSystemMetrics(SM_CXVSCROLL),
                   3 + static_cast<LONG>(state.editHeight)};
        bool chosen = state.current >= 0;
        // The field shows as selected and focused only while the box has focus and its list is
        // closed.
        UINT itemState = ODS_COMBOBOXEDIT | (IsWindowEnabled(combo) ? 0 : ODS_DISABLED) |
                         (state.focused && !state.dropped ? ODS_SELECTED | ODS_FOCUS : 0);
        // With no selection the item id is CB_ERR cast to UINT and the item data is 0.
        SendDrawItem(combo, ODT_COMBOBOX, static_cast<UINT>(state.current), ODA_DRAWENTIRE,
                     itemState, dc, chosen ? state.list.items[state.current].data : 0, &field);
    }
    EndPaint(combo, &paint);
}

LRESULT DeleteItem(HWND combo, ComboState& state, WPARAM index) {
    if (!state.list.Valid(index))
        return CB_ERR;
    int i = static_cast<int>(index);
    // Deleting the selected item clears the selection first; deleting one before it shifts current
    // down, e.g. current 3 with item 1 deleted becomes 2.
    if (state.current == i)
        Select(combo, state, CB_ERR);
    else if (state.current > i)
        --state.current;
    state.list.Delete(i);
    MarkInvalid(combo, nullptr, TRUE);
    // Returns the count left, or CB_ERR when the state is gone by then.
    return StateOf<ComboState>(combo) ? state.list.Count() : CB_ERR;
}

LRESULT Added(HWND combo, ComboState& state, int index) {
    // An insertion at or before the selection shifts it up, e.g. current 2 with an item inserted
    // at 1 becomes 3; a failed add (CB_ERR) leaves it.
    if (index != CB_ERR && state.current != CB_ERR && state.current >= index)
        ++state.current;
    MarkInvalid(combo, nullptr, TRUE);
    return index;
}

// The messages a combo box shares with a list box, answered by the item list.
constexpr SharedItemMessages kItemMessages{CB_GETCOUNT,       CB_GETLBTEXT,   CB_GETLBTEXTLEN,
                                           CB_GETITEMDATA,    CB_SETITEMDATA, CB_FINDSTRING,
                                           CB_FINDSTRINGEXACT};

LRESULT ItemMessage(HWND combo, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    ItemList& items = state.list;
    if (LRESULT answer; items.Answer(kItemMessages, message, wParam, lParam, answer))
        return answer;
    switch (message) {
    case CB_ADDSTRING:
        return Added(combo, state, items.Add(lParam));
    case CB_INSERTSTRING:
        return Added(combo, state, items.Insert(static_cast<int>(wParam), lParam));
    case CB_DELETESTRING:
        return DeleteItem(combo, state, wParam);
    case CB_RESETCONTENT:
        items.Clear();
        if (ComboState* after = StateOf<ComboState>(combo))
            Select(combo, *after, CB_ERR);
        return CB_OKAY;
    case CB_GETCURSEL:
        return state.current;
    case CB_SETCURSEL:
        if (!items.Valid(wParam)) {
            Select(combo, state, CB_ERR);
            return CB_ERR;
        }
        Select(combo, state, static_cast<int>(wParam));
        return state.current;
    case CB_SELECTSTRING: {
        int index = items.FindText(static_cast<int>(wParam), lParam, false);
        if (index != CB_ERR)
            Select(combo, state, index);
        return index;
    }
    case CB_GETITEMHEIGHT:
        // wParam of -1 asks for the edit field's height.
        if (static_cast<int>(wParam) == -1)
            return state.editHeight;
        if (items.variableHeight)
            return items.Valid(wParam) ? static_cast<LRESULT>(items.items[wParam].height) : CB_ERR;
        return items.itemHeight;
    case CB_SETITEMHEIGHT:
        // Heights above 255 are rejected. A variable-height box with an invalid index gets CB_ERR;
        // a fixed-height box sets its one shared height whatever the index.
        if (LOWORD(lParam) > 255)
            return CB_ERR;
        if (static_cast<int>(wParam) == -1)
            state.editHeight = LOWORD(lParam);
        else if (items.variableHeight && items.Valid(wParam))
            items.items[wParam].height = LOWORD(lParam);
        else if (!items.variableHeight)
            items.itemHeight = LOWORD(lParam);
        else
            return CB_ERR;
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop(combo, state);
        else
            RollUp(combo, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return state.dropped;
    }
    // Messages in the combo range that are not handled here answer CB_ERR.
    return CB_ERR;
}

LRESULT Text(HWND combo, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    // A box with an edit field keeps its text as window text. A drop-down list sets its text only
    // by exact match from the start (-1), failing with CB_ERR when nothing matches.
    if (HasEdit(combo))
        return DefWindowProcW(combo, message, wParam, lParam);
    if (message == WM_SETTEXT) {
        int index = state.list.FindText(-1, lParam, true);
        if (index == CB_ERR)
            return CB_ERR;
        Select(combo, state, index);
        return TRUE;
    }
    std::u16string text = state.current >= 0 && state.list.hasStrings
                              ? state.list.items[state.current].text
                              : std::u16string();
    if (message == WM_GETTEXTLENGTH)
        return static_cast<LRESULT>(text.size());
    auto* out = reinterpret_cast<LPWSTR>(lParam);
    if (!out || wParam == 0)
        return 0;
    // Text is cut to leave room for the terminator: "Letter" with wParam 4 copies "Let" and
    // returns 3.
    size_t count = std::min<size_t>(text.size(), wParam - 1);
    std::copy_n(text.data(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

} // namespace

// The pick a person makes in a dropped list: a valid index gives CBN_SELENDOK, CBN_CLOSEUP and
// then CBN_SELCHANGE, even for the item already selected; an invalid one closes the list as
// cancelled.
bool ComboPickDroppedItem(HWND combo, int index) {
    auto* state = StateOf<ComboState>(combo);
    if (!state || !state->dropped)
        return false;
    if (!state->list.Valid(static_cast<WPARAM>(index))) {
        RollUp(combo, false);
        return false;
    }
    Select(combo, *state, index);
    RollUp(combo, true);
    if (IsWindow(combo))
        NotifyParent(combo, CBN_SELCHANGE);
    return true;
}

LRESULT CALLBACK ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = &EnsureState<ComboState>(combo);
    if (LRESULT answer; FontMessage(*state, message, wParam, answer))
        return answer;
    // The whole CB_GETEDITSEL to CB_FINDSTRINGEXACT range goes to ItemMessage.
    if (message >= CB_GETEDITSEL && message <= CB_FINDSTRINGEXACT)
        return ItemMessage(combo, *state, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        Configure(combo, *state);
        return 0;
    case WM_DESTROY:
        state->list.Clear();
        return 0;
    case WM_GETDLGCODE: {
        auto* msg = reinterpret_cast<const MSG*>(lParam);
        // Enter and Escape are claimed only while the list is dropped, so that otherwise the
        // dialog keeps its default and cancel handling.
        bool wantsKey = state->dropped && msg && msg->message == WM_KEYDOWN &&
                        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (wantsKey ? DLGC_WANTMESSAGE : 0);
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return Text(combo, *state, message, wParam, lParam);
    case WM_SETFOCUS:
        state->focused = true;
        MarkInvalid(combo, nullptr, TRUE);
        NotifyParent(combo, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus first closes the list as cancelled, which may destroy the box, hence the
        // second look-up.
        RollUp(combo, false);
        if ((state = StateOf<ComboState>(combo)) == nullptr)
            return 0;
        state->focused = false;
        MarkInvalid(combo, nullptr, TRUE);
        NotifyParent(combo, CBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(combo);
        if ((state = StateOf<ComboState>(combo)) == nullptr)
            return 0;
        // A click toggles the list: it closes an open list as cancelled and drops a closed one.
        if (state->dropped)
            RollUp(combo, false);
        else
            Drop(combo, *state);
        return 0;
    case WM_KEYDOWN:
        KeyDown(combo, *state, wParam);
        return 0;
    case WM_CHAR:
        if (HasEdit(combo))
            TypedIntoEdit(combo, static_cast<WCHAR>(wParam));
        else if (wParam >= 0x20)
            TypedIntoList(combo, *state, static_cast<WCHAR>(wParam));
        return 0;
    case WM_PAINT:
        Paint(combo, *state);
        return 0;
    }
    return DefWindowProcW(combo, message, wParam, lParam);
}

} // namespace qd::user
