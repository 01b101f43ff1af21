// The Watermark page's buttons that change the lists: Delete and Default (the edit dialog's
// Add and Edit join them). Each answers the page procedure's result.
#pragma once

#include <windows.h>

INT_PTR DeleteWatermark(HWND page);
INT_PTR WatermarkDefault(HWND page);
