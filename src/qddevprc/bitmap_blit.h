// QDDEVPRC's own bitmaps, loaded from the module for one paint and drawn with AND.
#pragma once

#include <windows.h>

// The bitmap with this resource id from QDDEVPRC's module; null when it is missing.
HBITMAP LoadPictureBitmap(WORD id);
// Width and height from the bitmap's description; (0, 0) when that cannot be read.
SIZE GetBitmapSize(HBITMAP bitmap);
// Loads the bitmap, combines it with AND into the DC centred on (x, y) and frees it again. A
// missing bitmap draws nothing (FALSE).
BOOL BlitBitmapCentered(HDC dc, int x, int y, WORD id);
