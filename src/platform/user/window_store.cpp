// The table of live windows. Handles are never reused, so a stale handle is told apart from a
// live one for the life of the process.
#include "window_store.h"

#include <algorithm>

namespace qd::user {
namespace {

// Handles are numbered from kFirstHandle in steps of 4; a window's slot is its number, so a
// lookup costs no hashing. Slots of destroyed windows stay empty.
constexpr uintptr_t kFirstHandle = 0x10010;
constexpr uintptr_t kHandleStep = 4;

struct Table {
    std::vector<std::shared_ptr<Window>> slots;
    std::vector<HWND> order;
};

Table& Windows() {
    static Table table;
    return table;
}

std::shared_ptr<Window>* SlotIn(std::vector<std::shared_ptr<Window>>& slots, HWND handle) {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    if (value < kFirstHandle || (value - kFirstHandle) % kHandleStep)
        return nullptr;
    size_t index = (value - kFirstHandle) / kHandleStep;
    return index < slots.size() && slots[index] ? &slots[index] : nullptr;
}

std::shared_ptr<Window>* Slot(HWND handle) {
    return SlotIn(Windows().slots, handle);
}

} // namespace

Window* Find(HWND handle) {
    std::shared_ptr<Window>* slot = Slot(handle);
    if (!slot) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return slot->get();
}

HWND ChildWithId(const Window& parent, int id) {
    auto& slots = Windows().slots;
    for (HWND child : parent.children) {
        std::shared_ptr<Window>* slot = SlotIn(slots, child);
        if (slot && static_cast<int>((*slot)->id) == id)
            return child;
    }
    return nullptr;
}

std::shared_ptr<Window> Hold(HWND handle) {
    std::shared_ptr<Window>* slot = Slot(handle);
    return slot ? *slot : nullptr;
}

Window* Adopt(std::shared_ptr<Window> window) {
    auto& table = Windows();
    window->handle = reinterpret_cast<HWND>(kFirstHandle + table.slots.size() * kHandleStep);
    Window* raw = window.get();
    table.order.push_back(raw->handle);
    table.slots.push_back(std::move(window));
    return raw;
}

void Forget(HWND handle) {
    auto& table = Windows();
    if (std::shared_ptr<Window>* slot = Slot(handle))
        slot->reset();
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
