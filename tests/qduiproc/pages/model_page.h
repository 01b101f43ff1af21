// A page procedure built on the page frame the way every page of QDUIPROC is, on the Basics
// template: its collate box (1012) is bound to the record through the change protocol, the
// copies edit (1009) must not be empty when the page is left, and 1012 and 1000 are its
// permission list. The frame's tests drive it.
#pragma once

#include <windows.h>

inline constexpr int kModelPermissionControls[] = {1012, 1000};

INT_PTR CALLBACK ModelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The tooltip window the model page made.
HWND ModelPageTooltip();
