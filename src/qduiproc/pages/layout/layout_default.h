// The Layout page's Default button: N-up, double sides, binding, rotation and finishing back
// to the default record (the N-up style and border stay as they are).
#pragma once

#include <windows.h>

// Answers 1, the page procedure's result.
INT_PTR LayoutDefault(HWND page, HWND tooltip);
