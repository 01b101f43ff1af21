// The table of live windows. Handles are never reused, so a stale handle is told apart from a
// live one for the life of the process.
#include "window_store.h"

#include <algorithm>

namespace qd::user {
namespace {

struct Table {
    std::unordered_map<HWND, std::shared_ptr<Window>> windows;
    std::vector<HWND> order;
    uintptr_t next = 0x10010;
};

Table& Windows() {
    static Table table;
    return table;
}

} // namespace

Window* Find(HWND handle) {
    auto& table = Windows();
    auto it = table.windows.find(handle);
    if (it == table.windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

std::shared_ptr<Window> Hold(HWND handle) {
    auto& table = Windows();
    auto it = table.windows.find(handle);
    return it == table.windows.end() ? nullptr : it->second;
}

Window* Adopt(std::shared_ptr<Window> window) {
    auto& table = Windows();
    window->handle = reinterpret_cast<HWND>(table.next);
    table.next += 4;
    Window* raw = window.get();
    table.order.push_back(raw->handle);
    table.windows[raw->handle] = std::move(window);
    return raw;
}

void Forget(HWND handle) {
    auto& table = Windows();
    table.windows.erase(handle);
    table.order.erase(std::remove(table.order.begin(), table.order.end(), handle),
                      table.order.end());
}

std::vector<HWND> AllWindows() {
    return Windows().order;
}

bool FontMessage(ControlState& state, UINT message, WPARAM wParam, LRESULT& answer) {
    if (message == WM_SETFONT)
        state.font = reinterpret_cast<HFONT>(wParam);
    else if (message != WM_GETFONT)
        return false;
    answer = message == WM_GETFONT ? reinterpret_cast<LRESULT>(state.font) : 0;
    return true;
}

} // namespace qd::user
