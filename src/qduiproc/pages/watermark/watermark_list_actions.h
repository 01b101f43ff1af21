// The Watermark page's buttons that change the lists: Add and Edit through the edit dialog,
// Delete and Default. Each answers the page procedure's result.
#pragma once

#include <windows.h>

INT_PTR AddWatermark(HWND page);
INT_PTR EditWatermark(HWND page);
INT_PTR DeleteWatermark(HWND page);
INT_PTR WatermarkDefault(HWND page);
