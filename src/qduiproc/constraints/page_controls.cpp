#include "page_controls.h"

#include <algorithm>

namespace {

struct Reading {
    HWND page;
    std::vector<int32_t>* ids;
};

BOOL CALLBACK AddChildId(HWND window, LPARAM lParam) {
    auto* reading = reinterpret_cast<Reading*>(lParam);
    if (GetParent(window) == reading->page)
        reading->ids->push_back(GetDlgCtrlID(window));
    return TRUE;
}

} // namespace

void PageControls::Read(HWND page) {
    ids_.clear();
    Reading reading{page, &ids_};
    EnumChildWindows(page, AddChildId, reinterpret_cast<LPARAM>(&reading));
    std::sort(ids_.begin(), ids_.end());
}

bool PageControls::Has(int32_t control) const {
    return std::binary_search(ids_.begin(), ids_.end(), control);
}
