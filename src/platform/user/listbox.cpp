// List boxes. Selection messages from code (LB_SETCURSEL, LB_SELECTSTRING) notify nobody; a
// person's click or arrow key sends LBN_SELCHANGE when the list has LBS_NOTIFY (a click does
// even when it picks the item already selected, as on Windows). Items with data, and every
// item of an owner-drawn list, are announced with WM_DELETEITEM when they go, the list's own
// destruction included.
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

// The state kept for each list box window; items, their data and selection flags live in list.
struct ListBoxState : ControlState {
    ItemList list;
    // Items are indices into list.items; LB_ERR means no item, and deletion and insertion keep it
    // on the same item.
    int current = LB_ERR; // the selection of a single-selection list; the caret of the others
    // Index of the first visible item; rows are laid out from here down.
    int top = 0;
    // Set by a button press on the list, cleared on release, so only a press that began here sends
    // LBN_SELCHANGE.
    bool captured = false;
    bool focused = false;
    // Stored by LB_SETTABSTOPS and not read anywhere in this file.
    std::vector<int> tabStops;
};

DWORD StyleOf(HWND list) {
    return static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
}
bool Multiple(HWND list) {
    return (StyleOf(list) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
bool Notifies(HWND list) {
    return (StyleOf(list) & LBS_NOTIFY) != 0;
}

// Run once from WM_CREATE, since the style decides how items are stored and measured.
void Configure(HWND list, ListBoxState& state) {
    DWORD style = StyleOf(list);
    ItemList& items = state.list;
    items.control = list;
    items.ownerType = ODT_LISTBOX;
    items.ownerDrawn = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    items.variableHeight = (style & LBS_OWNERDRAWVARIABLE) != 0;
    // A list that is not owner-drawn always keeps strings; an owner-drawn one keeps them only with
    // LBS_HASSTRINGS.
    items.hasStrings = !items.ownerDrawn || (style & LBS_HASSTRINGS);
    items.sorted = (style & LBS_SORT) != 0;
    // A fixed owner-drawn list asks its parent once for the height shared by every item.
    if (style & LBS_OWNERDRAWFIXED)
        items.itemHeight = SendMeasureItem(list, ODT_LISTBOX, 0, 0, items.itemHeight);
}

int HeightOf(const ListBoxState& state, int index) {
    return static_cast<int>(state.list.variableHeight ? state.list.items[index].height
                                                      : state.list.itemHeight);
}

// Sums item heights from top to index, going negative for items scrolled above top. With top 2 and
// a fixed height of 16, item 4 lies at 32..48 and item 0 at -32..-16.
RECT ItemRect(HWND list, const ListBoxState& state, int index) {
    int y = 0;
    for (int i = state.top; i < index; ++i)
        y += HeightOf(state, i);
    for (int i = index; i < state.top; ++i)
        y -= HeightOf(state, i);
    return RECT{0, y, ClientRectOf(list).right, y + HeightOf(state, index)};
}

// Only items from top down are tested, so a point above the list's first visible row finds nothing
// and answers LB_ERR.
int ItemAt(HWND list, const ListBoxState& state, POINT point) {
    for (int i = state.top; i < state.list.Count(); ++i) {
        RECT rect = ItemRect(list, state, i);
        if (point.y >= rect.top && point.y < rect.bottom)
            return i;
    }
    return LB_ERR;
}

// An item above the view becomes the top; an item below moves top down one at a time until its
// bottom fits. With a client height of 100, items 16 high and top 0, item 7 ends at 128, so top
// goes to 1 (bottom 112) and then 2 (bottom 96).
void ShowItem(HWND list, ListBoxState& state, int index) {
    if (index < 0)
        return;
    if (index < state.top) {
        state.top = index;
        return;
    }
    int height = ClientRectOf(list).bottom;
    while (state.top < index && ItemRect(list, state, index).bottom > height)
        ++state.top;
}

// Passing LB_ERR clears the selection; ShowItem ignores negative indices.
void Select(HWND list, ListBoxState& state, int index) {
    state.current = index;
    ShowItem(list, state, index);
    MarkInvalid(list, nullptr, TRUE);
}

// Keeps the selection on the same item when an item is inserted before it.
void Inserted(ListBoxState& state, int index) {
    if (state.current != LB_ERR && state.current >= index)
        ++state.current;
}

// The selection is moved before the item goes, so it still points at the same item, or at none
// when that item was deleted.
LRESULT DeleteItem(HWND list, ListBoxState& state, WPARAM index) {
    if (!state.list.Valid(index))
        return LB_ERR;
    int i = static_cast<int>(index);
    if (state.current == i)
        state.current = LB_ERR;
    else if (state.current > i)
        --state.current;
    // Deleting can send WM_DELETEITEM to the parent, whose handler may destroy the list along with
    // this state.
    state.list.Delete(i);
    MarkInvalid(list, nullptr, TRUE);
    // When the list was destroyed during the deletion, the state is gone and LB_ERR is answered
    // instead of a count.
    return StateOf<ListBoxState>(list) ? state.list.Count() : LB_ERR;
}

// With no selection, Up and Down pick item 0 without moving. The page keys move by the rows that
// fit at the fixed item height: a client height of 100 with items 16 high gives 6 rows, so Page Up
// from item 10 lands on item 4.
void UserMoved(HWND list, ListBoxState& state, WPARAM key) {
    int count = state.list.Count();
    if (count == 0)
        return;
    int rows = std::max(1, ClientRectOf(list).bottom / std::max<int>(1, state.list.itemHeight));
    int caret = state.current < 0 ? 0 : state.current;
    switch (key) {
    case VK_UP:
        caret = std::max(0, caret - (state.current < 0 ? 0 : 1));
        break;
    case VK_DOWN:
        caret = std::min(count - 1, caret + (state.current < 0 ? 0 : 1));
        break;
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = count - 1;
        break;
    case VK_PRIOR:
        caret = std::max(0, caret - rows);
        break;
    case VK_NEXT:
        caret = std::min(count - 1, caret + rows);
        break;
    default:
        return;
    }
    // Any key handled here selects and notifies, even when the caret is already at the end and
    // does not move.
    Select(list, state, caret);
    if (Notifies(list))
        NotifyParent(list, LBN_SELCHANGE);
}

// Items are drawn only when the list is owner-drawn, each by a WM_DRAWITEM to the parent.
void Paint(HWND list, ListBoxState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(list, &paint);
    ItemList& items = state.list;
    UINT disabled = IsWindowEnabled(list) ? 0 : ODS_DISABLED;
    int height = ClientRectOf(list).bottom;
    // An empty owner-drawn list with the focus still gets a focus rectangle, sent with item id -1
    // and the first row's rectangle.
    if (items.ownerDrawn && items.Count() == 0 && state.focused) {
        RECT rect{0, 0, ClientRectOf(list).right, static_cast<LONG>(items.itemHeight)};
        SendDrawItem(list, ODT_LISTBOX, static_cast<UINT>(-1), ODA_FOCUS, ODS_FOCUS | disabled, dc,
                     0, &rect);
    }
    for (int i = state.top; items.ownerDrawn && i < items.Count(); ++i) {
        RECT rect = ItemRect(list, state, i);
        // Drawing stops at the first item that starts below the client area.
        if (rect.top >= height)
            break;
        // Multiple-selection lists keep a flag on each item; single-selection lists use current.
        bool selected = Multiple(list) ? items.items[i].selected : i == state.current;
        UINT itemState = (selected ? ODS_SELECTED : 0) | disabled |
                         (state.focused && i == state.current ? ODS_FOCUS : 0);
        SendDrawItem(list, ODT_LISTBOX, static_cast<UINT>(i), ODA_DRAWENTIRE, itemState, dc,
                     items.items[i].data, &rect);
        // The parent's drawing code may destroy the list; then the state is gone and painting
        // stops without EndPaint.
        if (!IsWindow(list))
            return;
    }
    EndPaint(list, &paint);
}

// Answers the selection messages; LB_ERR for a message asked of the wrong kind of list.
LRESULT Selection(HWND list, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    ItemList& items = state.list;
    switch (message) {
    case LB_GETCURSEL:
        return state.current;
    case LB_SETCURSEL:
        if (Multiple(list))
            return LB_ERR;
        // Index -1 clears the selection, and LB_ERR is still the answer, as the selection is now
        // none.
        if (static_cast<int>(wParam) == -1) {
            Select(list, state, LB_ERR);
            return LB_ERR;
        }
        if (!items.Valid(wParam))
            return LB_ERR;
        Select(list, state, static_cast<int>(wParam));
        return state.current;
    case LB_GETSEL:
        if (!items.Valid(wParam))
            return LB_ERR;
        return Multiple(list) ? items.items[wParam].selected
                              : static_cast<int>(wParam) == state.current;
    case LB_SETSEL:
        if (!Multiple(list))
            return LB_ERR;
        // lParam -1 sets or clears every item at once.
        if (static_cast<int>(lParam) == -1) {
            for (auto& item : items.items)
                item.selected = wParam != 0;
        } else if (items.Valid(lParam)) {
            items.items[lParam].selected = wParam != 0;
        } else {
            return LB_ERR;
        }
        MarkInvalid(list, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETSELCOUNT:
        if (!Multiple(list))
            return LB_ERR;
        return std::count_if(items.items.begin(), items.items.end(),
                             [](const ListItem& item) { return item.selected; });
    case LB_GETSELITEMS: {
        if (!Multiple(list))
            return LB_ERR;
        int found = 0;
        // Copies at most wParam selected indices, in index order, into the caller's array.
        auto* out = reinterpret_cast<int*>(lParam);
        for (int i = 0; i < items.Count() && found < static_cast<int>(wParam); ++i)
            if (items.items[i].selected)
                out[found++] = i;
        return found;
    }
    case LB_SELECTSTRING: {
        // The search starts after the item at wParam; a multiple-selection list only answers where
        // the text is without selecting it.
        int index = items.FindText(static_cast<int>(wParam), lParam, false);
        if (index != LB_ERR && !Multiple(list))
            Select(list, state, index);
        return index;
    }
    }
    return LB_ERR;
}

constexpr SharedItemMessages kItemMessages{LB_GETCOUNT,       LB_GETTEXT,     LB_GETTEXTLEN,
                                           LB_GETITEMDATA,    LB_SETITEMDATA, LB_FINDSTRING,
                                           LB_FINDSTRINGEXACT};

LRESULT Items(HWND list, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    ItemList& items = state.list;
    // Count, text, data and find messages are answered by the item list itself before the ones
    // below.
    if (LRESULT answer; items.Answer(kItemMessages, message, wParam, lParam, answer))
        return answer;
    switch (message) {
    case LB_ADDSTRING: {
        // The answer may be any index in a sorted list, so the selection is shifted by where the
        // item landed.
        int index = items.Add(lParam);
        Inserted(state, index);
        MarkInvalid(list, nullptr, TRUE);
        return index;
    }
    case LB_INSERTSTRING: {
        int index = items.Insert(static_cast<int>(wParam), lParam);
        if (index != LB_ERR)
            Inserted(state, index);
        MarkInvalid(list, nullptr, TRUE);
        return index;
    }
    case LB_DELETESTRING:
        return DeleteItem(list, state, wParam);
    case LB_RESETCONTENT:
        // Clearing can send WM_DELETEITEM for the items, and a handler may destroy the list, so
        // the state is looked up again.
        items.Clear();
        if (ListBoxState* after = StateOf<ListBoxState>(list)) {
            after->current = LB_ERR;
            after->top = 0;
        }
        MarkInvalid(list, nullptr, TRUE);
        return LB_OKAY;
    }
    return LB_ERR;
}

LRESULT Layout(HWND list, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    ItemList& items = state.list;
    switch (message) {
    case LB_GETTOPINDEX:
        return state.top;
    case LB_SETTOPINDEX:
        // Index 0 is accepted on an empty list, where no index is valid.
        if (!items.Valid(wParam) && !(wParam == 0 && items.Count() == 0))
            return LB_ERR;
        state.top = static_cast<int>(wParam);
        MarkInvalid(list, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        if (items.variableHeight)
            return items.Valid(wParam) ? static_cast<LRESULT>(items.items[wParam].height) : LB_ERR;
        return items.itemHeight;
    case LB_SETITEMHEIGHT:
        // Heights above 255 are refused, whatever kind of list it is.
        if (LOWORD(lParam) > 255)
            return LB_ERR;
        // A variable-height list sets one item's height; a fixed one sets the height shared by all
        // items.
        if (items.variableHeight && items.Valid(wParam))
            items.items[wParam].height = LOWORD(lParam);
        else if (!items.variableHeight)
            items.itemHeight = LOWORD(lParam);
        else
            return LB_ERR;
        MarkInvalid(list, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETITEMRECT:
        if (!items.Valid(wParam) || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(list, state, static_cast<int>(wParam));
        return 1;
    case LB_GETCARETINDEX:
        // With no selection or caret, item 0 is reported.
        return state.current == LB_ERR ? 0 : state.current;
    case LB_SETCARETINDEX:
        if (!items.Valid(wParam))
            return LB_ERR;
        // In a single-selection list the caret is the selection, so it is left unchanged and only
        // the item is scrolled into view.
        if (Multiple(list))
            state.current = static_cast<int>(wParam);
        ShowItem(list, state, static_cast<int>(wParam));
        return LB_OKAY;
    case LB_SETTABSTOPS: {
        auto* stops = reinterpret_cast<const int*>(lParam);
        // A null pointer stores no stops, whatever count wParam gives.
        state.tabStops.assign(stops, stops ? stops + wParam : stops);
        return TRUE;
    }
    }
    return LB_ERR;
}

// Setting the focus sends LBN_SETFOCUS to the parent, which may destroy the list, so the state is
// checked again before use.
void Clicked(HWND list, ListBoxState& state, LPARAM lParam) {
    SetFocus(list);
    if ((StateOf<ListBoxState>(list)) == nullptr)
        return;
    int index = ItemAt(list, state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    // Captured is set even when the click misses every item or the list has LBS_NOSEL, so the
    // release still notifies.
    state.captured = true;
    if (index == LB_ERR || (StyleOf(list) & LBS_NOSEL))
        return;
    if (Multiple(list)) {
        // A click toggles the item in a multiple-selection list and moves the caret onto it.
        state.list.items[index].selected = !state.list.items[index].selected;
        state.current = index;
        MarkInvalid(list, nullptr, TRUE);
    } else {
        Select(list, state, index);
    }
}

void Released(HWND list, ListBoxState& state) {
    if (!state.captured)
        return;
    state.captured = false;
    // Sent whether or not the click changed anything; an empty list sends nothing.
    if (Notifies(list) && state.list.Count() > 0)
        NotifyParent(list, LBN_SELCHANGE);
}

// The new top is clamped to 0 through count - 1: with 10 items and top 9, a line down gives 10,
// which becomes 9 again. Codes not listed keep top but still repaint.
void Scrolled(HWND list, ListBoxState& state, WPARAM wParam) {
    int count = state.list.Count();
    int top = state.top;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        top = HIWORD(wParam);
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = count - 1;
        break;
    }
    state.top = std::clamp(top, 0, std::max(0, count - 1));
    MarkInvalid(list, nullptr, TRUE);
}

} // namespace

LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state is made on the first message, so every handler below has one.
    auto* state = &EnsureState<ListBoxState>(list);
    if (LRESULT answer; FontMessage(*state, message, wParam, answer))
        return answer;
    // The list box messages from LB_ADDSTRING to LB_FINDSTRINGEXACT are routed by kind; those not
    // named go to Items, which answers LB_ERR for any it does not know.
    if (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT) {
        switch (message) {
        case LB_GETCURSEL:
        case LB_SETCURSEL:
        case LB_GETSEL:
        case LB_SETSEL:
        case LB_GETSELCOUNT:
        case LB_GETSELITEMS:
        case LB_SELECTSTRING:
            return Selection(list, *state, message, wParam, lParam);
        case LB_GETTOPINDEX:
        case LB_SETTOPINDEX:
        case LB_GETITEMHEIGHT:
        case LB_SETITEMHEIGHT:
        case LB_GETITEMRECT:
        case LB_GETCARETINDEX:
        case LB_SETCARETINDEX:
        case LB_SETTABSTOPS:
            return Layout(list, *state, message, wParam, lParam);
        }
        return Items(list, *state, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE:
        Configure(list, *state);
        return 0;
    case WM_DESTROY:
        // Clearing here is what sends WM_DELETEITEM for the items when the list is destroyed.
        state->list.Clear();
        return 0;
    case WM_GETDLGCODE:
        // Arrow keys and characters come to the list instead of the dialog's navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        MarkInvalid(list, nullptr, TRUE);
        NotifyParent(list, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        Clicked(list, *state, lParam);
        return 0;
    case WM_LBUTTONUP:
        Released(list, *state);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Notifies(list))
            NotifyParent(list, LBN_DBLCLK);
        return 0;
    case WM_KEYDOWN:
        UserMoved(list, *state, wParam);
        return 0;
    case WM_VSCROLL:
        Scrolled(list, *state, wParam);
        return 0;
    case WM_PAINT:
        Paint(list, *state);
        return 0;
    }
    return DefWindowProcW(list, message, wParam, lParam);
}

} // namespace qd::user
