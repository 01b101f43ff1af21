#include "page_controls.h"

#include <algorithm>

namespace {

// The page's own children seen so far; their identifiers go into `ids` while it has room.
struct Reading {
    HWND page;
    int32_t* ids;
    size_t room;
    size_t count;
};

BOOL CALLBACK TakeChildId(HWND window, LPARAM lParam) {
    auto* reading = reinterpret_cast<Reading*>(lParam);
    if (GetParent(window) != reading->page)
        return TRUE;
    if (reading->count < reading->room)
        reading->ids[reading->count] = GetDlgCtrlID(window);
    ++reading->count;
    return TRUE;
}

// The number of the page's own children; the identifiers of the first `room` go into `ids`.
size_t ReadChildIds(HWND page, int32_t* ids, size_t room) {
    Reading reading{page, ids, room, 0};
    EnumChildWindows(page, TakeChildId, reinterpret_cast<LPARAM>(&reading));
    return reading.count;
}

} // namespace

bool PageControls::Read(HWND page) {
    size_t children = ReadChildIds(page, nullptr, 0);
    ids_ = NewZeroedArray<int32_t>(children);
    count_ = 0;
    if (!ids_)
        return false;
    count_ = std::min(ReadChildIds(page, ids_.get(), children), children);
    std::sort(ids_.get(), ids_.get() + count_);
    return true;
}

bool PageControls::Has(int32_t control) const {
    return std::binary_search(ids_.get(), ids_.get() + count_, control);
}
