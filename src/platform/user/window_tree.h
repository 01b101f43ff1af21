// Walking the window tree: parents, owners, children and the dialog a control belongs to.
#pragma once

#include <windows.h>

#include <vector>

namespace qd::user {

// True when window is root or one of its descendants.
bool InSubtree(HWND root, HWND window);
// The top-level window that holds window (itself when it is top-level).
HWND TopLevelOf(HWND window);
// The children of window in creation order (a copy: sending messages may change the tree).
std::vector<HWND> ChildrenOf(HWND window);
// Visible when the window and every parent carries WS_VISIBLE.
bool IsShown(HWND window);
// Enabled when neither the window nor a parent carries WS_DISABLED.
bool IsUsable(HWND window);

} // namespace qd::user
