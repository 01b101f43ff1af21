// What the Layout page does when the user changes one of its lists or boxes: the new value
// goes into the record, the constraint engine may refuse it (the old value then returns), and
// the lists that depend on it follow. Each answers 1, the page procedure's result.
#pragma once

#include <windows.h>

// `tooltip` is the page's own tooltip window, passed to every check.
INT_PTR NupChanged(HWND page, HWND tooltip);
INT_PTR DoubleSidesChanged(HWND page, HWND tooltip);
INT_PTR BindingEdgeChanged(HWND page, HWND tooltip);
// Rotate 180 or centre erase, by the box's id.
INT_PTR CheckChanged(HWND page, HWND tooltip, int box);
// Staple, fold or punch, by the list's id.
INT_PTR FinishingChanged(HWND page, HWND tooltip, int list);
// The style button: the N-up style dialog, and on OK the lists that follow its choice.
INT_PTR StyleClicked(HWND page);
