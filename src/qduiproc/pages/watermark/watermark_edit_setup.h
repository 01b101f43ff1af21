// Setting up the watermark edit dialog, and its Default button.
#pragma once

#include <windows.h>

// WM_INITDIALOG: texts, the scratch copy of the settings, the custom colours, what the
// user's rights and the lists' room allow, the controls filled from the record.
void WatermarkEditInitDialog(HWND dialog, LPARAM lParam);
// Default: the built-in look of a built-in shared watermark, else a new watermark's.
INT_PTR WatermarkEditDefault(HWND dialog);
