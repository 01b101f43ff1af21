// Opens a file or web address with the program the shell associates with it (the device's web
// page on the Configure page).
#pragma once

#include <windows.h>

// TRUE when the shell started it (its result above 32); it opens in the current directory.
BOOL OpenWithShell(HWND window, LPCWSTR target);
