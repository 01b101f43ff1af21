// Tab controls, as the property sheet uses them: tabs laid out in one row, a click on another
// tab asks the parent with TCN_SELCHANGING (TRUE keeps the old tab) and then tells it
// TCN_SELCHANGE. TCM_SETCURSEL from code notifies nobody.
#include "control_procs.h"
#include "notify.h"
#include "painting.h"
#include "window_store.h"

#include <algorithm>
#include <string>

namespace qd::user {
namespace {

struct Tab {
    std::u16string text;
    LPARAM lParam = 0;
};

// current is -1 when no tab is selected. Insert and delete keep it either -1 or a valid index.
struct TabState : ControlState {
    std::vector<Tab> tabs;
    int current = -1;
};

constexpr int kTabHeight = 20;

// Tabs sit left to right from x = 2, each 12 pixels plus 6 per character wide and kTabHeight tall.
// For "General" (7 characters) followed by another tab, tab 0 is {2, 0, 56, 20} and tab 1 starts
// at x = 56. The index must already be checked against the tab count, and each call walks all
// earlier tabs.
RECT TabRect(const TabState& state, size_t index) {
    int x = 2;
    for (size_t i = 0; i < index; ++i)
        x += 12 + 6 * static_cast<int>(state.tabs[i].text.size());
    int width = 12 + 6 * static_cast<int>(state.tabs[index].text.size());
    return RECT{x, 0, x + width, kTabHeight};
}

void Fill(Tab& tab, const TCITEMW& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText)
        tab.text = item.pszText;
    if (item.mask & TCIF_PARAM)
        tab.lParam = item.lParam;
}

void Describe(const Tab& tab, TCITEMW& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        // One character is kept back for the terminating zero, so longer text is cut without
        // notice.
        size_t count = std::min<size_t>(tab.text.size(), item.cchTextMax - 1);
        std::copy_n(tab.text.data(), count, item.pszText);
        item.pszText[count] = 0;
    }
    if (item.mask & TCIF_PARAM)
        item.lParam = tab.lParam;
}

// Acts only on the first tab under the point, and a click on the current tab sends nothing.
void Clicked(HWND control, TabState& state, POINT point) {
    for (size_t i = 0; i < state.tabs.size(); ++i) {
        RECT rect = TabRect(state, i);
        if (!PtInRect(&rect, point) || static_cast<int>(i) == state.current)
            continue;
        NMHDR changing{nullptr, 0, TCN_SELCHANGING};
        // A non-zero answer from the parent keeps the old tab.
        if (NotifyParent(control, changing))
            return;
        // The state is looked up again because the parent's TCN_SELCHANGING handler may have
        // destroyed the control or removed tabs. The index is checked again for the same reason.
        auto* after = StateOf<TabState>(control);
        if (!after || i >= after->tabs.size())
            return;
        after->current = static_cast<int>(i);
        MarkInvalid(control, nullptr, TRUE);
        NMHDR changed{nullptr, 0, TCN_SELCHANGE};
        NotifyParent(control, changed);
        return;
    }
}

} // namespace

LRESULT CALLBACK TabControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = &EnsureState<TabState>(control);
    auto* item = reinterpret_cast<TCITEMW*>(lParam);
    // wParam is unsigned, so a negative index from a caller counts as out of range here.
    bool valid = wParam < state->tabs.size();
    switch (message) {
    case TCM_INSERTITEMW: {
        if (!item)
            return -1;
        // An index past the end appends. For example, with 3 tabs, wParam 10 inserts at 3, and 3
        // is what is returned.
        size_t at = std::min<size_t>(wParam, state->tabs.size());
        Tab tab;
        Fill(tab, *item);
        state->tabs.insert(state->tabs.begin() + at, tab);
        // The selection follows its tab. If tab 1 is selected and a tab is inserted at 0, current
        // becomes 2.
        if (state->current >= static_cast<int>(at))
            ++state->current;
        MarkInvalid(control, nullptr, TRUE);
        return static_cast<LRESULT>(at);
    }
    case TCM_DELETEITEM:
        if (!valid)
            return FALSE;
        state->tabs.erase(state->tabs.begin() + wParam);
        // Deleting the selected tab leaves no selection, and tabs after it shift down one index.
        // No repaint is requested here.
        if (state->current == static_cast<int>(wParam))
            state->current = -1;
        else if (state->current > static_cast<int>(wParam))
            --state->current;
        return TRUE;
    case TCM_DELETEALLITEMS:
        state->tabs.clear();
        state->current = -1;
        return TRUE;
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(state->tabs.size());
    case TCM_GETCURSEL:
        return state->current;
    case TCM_SETCURSEL: {
        if (!valid)
            return -1;
        int previous = state->current;
        // Answers the previous selection, which may be -1. No TCN_SELCHANGING or TCN_SELCHANGE is
        // sent.
        state->current = static_cast<int>(wParam);
        MarkInvalid(control, nullptr, TRUE);
        return previous;
    }
    case TCM_GETITEMW:
        if (!valid || !item)
            return FALSE;
        Describe(state->tabs[wParam], *item);
        return TRUE;
    case TCM_SETITEMW:
        if (!valid || !item)
            return FALSE;
        Fill(state->tabs[wParam], *item);
        MarkInvalid(control, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMRECT:
        if (!valid || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = TabRect(*state, wParam);
        return TRUE;
    case WM_LBUTTONDOWN:
        Clicked(control, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

} // namespace qd::user
