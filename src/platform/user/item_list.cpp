/*
 * Keeps the items of a list box or of a combo box's list and answers the item messages the two
 * controls share. Add and Insert turn a message argument into an item: a text pointer, or raw item
 * data when the list has no strings. They then place it and, for owner-drawn lists with variable
 * heights, ask the parent for its height. Sorted lists order texts without regard to case; without
 * strings they ask the parent through WM_COMPAREITEM. Delete and Clear report removed items with
 * WM_DELETEITEM. Answer dispatches through the owning control's SharedItemMessages codes, so one
 * list serves both kinds of control.
 */
#include "item_list.h"

#include "owner_draw.h"

#include <qd/platform.h>

#include <algorithm>
#include <cstring>

namespace qd::user {
namespace {

// Folds each character with FoldCase and compares the folded values; when one text is a prefix of
// the other the shorter sorts first, so "ab" comes before "ABC".
int CompareNoCase(const std::u16string& a, const std::u16string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

// With strings the argument points at the text (null gives an empty text); without strings the
// argument itself is kept as item data. Every new item starts at itemHeight.
ListItem ItemList::FromArgument(LPARAM argument) const {
    ListItem item;
    if (hasStrings) {
        auto* text = reinterpret_cast<LPCWSTR>(argument);
        item.text = text ? text : u"";
    } else {
        item.data = static_cast<ULONG_PTR>(argument);
    }
    item.height = itemHeight;
    return item;
}

int ItemList::Compare(const ListItem& a, int indexA, const ListItem& b, int indexB) const {
    if (hasStrings)
        return CompareNoCase(a.text, b.text);
    // Lists without strings are ordered by their parent: WM_COMPAREITEM carries both items' data,
    // and the item being added has index -1, passed as a UINT.
    HWND parent = GetParent(control);
    UINT id = static_cast<UINT>(GetDlgCtrlID(control));
    COMPAREITEMSTRUCT compare{
        ownerType, id, control, static_cast<UINT>(indexA), a.data, static_cast<UINT>(indexB),
        b.data,    0};
    return static_cast<int>(
        SendMessageW(parent, WM_COMPAREITEM, id, reinterpret_cast<LPARAM>(&compare)));
}

void ItemList::Measure(int index) {
    // Only owner-drawn lists with variable heights ask the parent, offering itemHeight as the
    // default; other items keep itemHeight.
    if (ownerDrawn && variableHeight)
        items[index].height = SendMeasureItem(control, ownerType, static_cast<UINT>(index),
                                              items[index].data, itemHeight);
}

int ItemList::Add(LPARAM argument) {
    ListItem item = FromArgument(argument);
    int at = Count();
    // The new item goes before the first item it sorts below, so it follows any equal ones: adding
    // "banana" to "apple", "Banana", "cherry" lands at index 2.
    if (sorted)
        for (int i = 0; i < Count(); ++i)
            if (Compare(item, -1, items[i], i) < 0) {
                at = i;
                break;
            }
    items.insert(items.begin() + at, item);
    Measure(at);
    return at;
}

int ItemList::Insert(int index, LPARAM argument) {
    // index may equal Count, which appends like -1; inserting never sorts, even in a sorted list.
    if (index < -1 || index > Count())
        return LB_ERR;
    int at = index == -1 ? Count() : index;
    items.insert(items.begin() + at, FromArgument(argument));
    Measure(at);
    return at;
}

// index must be valid. The parent hears WM_DELETEITEM after the item is already gone, with the
// index it had.
void ItemList::Delete(int index) {
    ListItem item = items[index];
    items.erase(items.begin() + index);
    if (ownerDrawn || item.data)
        SendDeleteItem(control, ownerType, static_cast<UINT>(index), item.data);
}

void ItemList::Clear() {
    // Deleting from the end leaves the other items' indexes unchanged while each one is reported.
    while (!items.empty())
        Delete(Count() - 1);
}

int ItemList::FindText(int start, LPARAM argument, bool exact) const {
    int count = Count();
    if (count == 0)
        return LB_ERR;
    // Starts after start and wraps: with 5 items and start 3 it checks 4, 0, 1, 2, 3; a start out
    // of range begins at 0.
    int from = (start < 0 || start >= count) ? 0 : start + 1;
    std::u16string wanted;
    if (hasStrings && argument)
        wanted = reinterpret_cast<LPCWSTR>(argument);
    for (int step = 0; step < count; ++step) {
        const ListItem& item = items[(from + step) % count];
        // Lists without strings match item data against the argument itself; an empty wanted text
        // prefixes every text, so a prefix search for it finds the first item checked.
        bool match = !hasStrings ? item.data == static_cast<ULONG_PTR>(argument)
                     : exact     ? EqualNoCase(item.text, wanted)
                                 : StartsWithNoCase(item.text, wanted);
        if (match)
            return (from + step) % count;
    }
    return LB_ERR;
}

LRESULT ItemList::CopyText(WPARAM index, LPARAM buffer) const {
    if (!Valid(index) || !buffer)
        return LB_ERR;
    const ListItem& item = items[index];
    if (!hasStrings) {
        std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof item.data);
        return sizeof item.data;
    }
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    // The buffer must hold the text plus a terminating zero; the count returned leaves the zero
    // out.
    std::copy(item.text.begin(), item.text.end(), out);
    out[item.text.size()] = 0;
    return static_cast<LRESULT>(item.text.size());
}

LRESULT ItemList::TextLength(WPARAM index) const {
    if (!Valid(index))
        return LB_ERR;
    return hasStrings ? static_cast<LRESULT>(items[index].text.size()) : sizeof(ULONG_PTR);
}

bool ItemList::Answer(const SharedItemMessages& codes, UINT message, WPARAM wParam, LPARAM lParam,
                      LRESULT& answer) {
    if (message == codes.count) {
        answer = Count();
    } else if (message == codes.text) {
        answer = CopyText(wParam, lParam);
    } else if (message == codes.textLength) {
        answer = TextLength(wParam);
    } else if (message == codes.getData) {
        answer = Valid(wParam) ? static_cast<LRESULT>(items[wParam].data) : LB_ERR;
    } else if (message == codes.setData) {
        // A bad index answers LB_ERR and sets ERROR_INVALID_INDEX.
        answer = Valid(wParam) ? TRUE : LB_ERR;
        if (Valid(wParam))
            items[wParam].data = static_cast<ULONG_PTR>(lParam);
        else
            SetLastError(ERROR_INVALID_INDEX);
    } else if (message == codes.find || message == codes.findExact) {
        answer = FindText(static_cast<int>(wParam), lParam, message == codes.findExact);
    } else {
        return false;
    }
    return true;
}

} // namespace qd::user
