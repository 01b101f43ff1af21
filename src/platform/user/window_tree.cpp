/*
 * Answers questions about the window tree by walking parent links upward through Find. A walk
 * stops at a window with no parent or at a handle Find no longer knows. IsShown fails on the first
 * window in the chain lacking WS_VISIBLE and IsUsable on the first carrying WS_DISABLED.
 * ChildrenOf returns a copy, which is empty for an unknown handle.
 */
#include "window_tree.h"

#include "window_store.h"

namespace qd::user {

bool InSubtree(HWND root, HWND window) {
    for (Window* w = Find(window); w; w = w->parent ? Find(w->parent) : nullptr)
        if (w->handle == root)
            return true;
    return false;
}

HWND TopLevelOf(HWND window) {
    Window* w = Find(window);
    while (w && w->parent)
        w = Find(w->parent);
    return w ? w->handle : nullptr;
}

std::vector<HWND> ChildrenOf(HWND window) {
    Window* w = Find(window);
    return w ? w->children : std::vector<HWND>{};
}

bool IsShown(HWND window) {
    Window* w = Find(window);
    if (!w)
        return false;
    for (; w; w = w->parent ? Find(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE))
            return false;
    return true;
}

bool IsUsable(HWND window) {
    Window* w = Find(window);
    if (!w)
        return false;
    for (; w; w = w->parent ? Find(w->parent) : nullptr)
        if (w->style & WS_DISABLED)
            return false;
    return true;
}

} // namespace qd::user
