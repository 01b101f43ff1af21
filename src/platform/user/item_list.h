// The items of a list box or of a combo box's list: texts or, for owner-drawn lists without
// strings, item data alone; sorting, searching, and the owner-draw messages they cause.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qd::user {

struct ListItem {
    std::u16string text;
    ULONG_PTR data = 0;
    UINT height = 0;
    bool selected = false;
};

// The codes of the item messages that list boxes and combo boxes share, for one of them.
struct SharedItemMessages {
    UINT count, text, textLength, getData, setData, find, findExact;
};

struct ItemList {
    HWND control = nullptr; // the list box or combo box that owns the items
    UINT ownerType = ODT_LISTBOX;
    bool hasStrings = true;
    bool sorted = false;
    bool ownerDrawn = false;
    bool variableHeight = false;
    UINT itemHeight = 16;
    std::vector<ListItem> items;

    int Count() const { return static_cast<int>(items.size()); }
    bool Valid(WPARAM index) const { return static_cast<size_t>(index) < items.size(); }
    // Adds an item from an LB_ADDSTRING/CB_ADDSTRING argument (sorted lists find its place).
    int Add(LPARAM argument);
    // Inserts at index (-1: at the end) from an LB_INSERTSTRING/CB_INSERTSTRING argument.
    int Insert(int index, LPARAM argument);
    // Removes one item (WM_DELETEITEM to the parent when it has data or is owner-drawn).
    void Delete(int index);
    void Clear();
    // The first item after start (-1: from the beginning), wrapping, whose text begins with
    // (exact: equals) the text without regard to case; -1 when none.
    int FindText(int start, LPARAM argument, bool exact) const;
    // LB_GETTEXT/CB_GETLBTEXT and their lengths: the text, or the item data of a list without
    // strings; LB_ERR for a bad index.
    LRESULT CopyText(WPARAM index, LPARAM buffer) const;
    LRESULT TextLength(WPARAM index) const;
    // Answers a shared item message (count, texts, item data, search); false for others.
    bool Answer(const SharedItemMessages& codes, UINT message, WPARAM wParam, LPARAM lParam,
                LRESULT& answer);

private:
    ListItem FromArgument(LPARAM argument) const;
    int Compare(const ListItem& a, int indexA, const ListItem& b, int indexB) const;
    void Measure(int index);
};

} // namespace qd::user
