/*
 * Loads picture bitmaps from the module that DevQueryModule answers and draws them onto a DC with
 * SRCAND. White pixels keep what is already there, and other colours combine with it. Each call
 * loads and deletes its own bitmap, and GetBitmapSize gives the size used to centre it.
 */
#include "bitmap_blit.h"

#include "module_entry.h"

HBITMAP LoadPictureBitmap(WORD id) {
    return LoadBitmapW(DevQueryModule(), MAKEINTRESOURCEW(id));
}

SIZE GetBitmapSize(HBITMAP bitmap) {
    BITMAP description{};
    if (!bitmap || GetObjectW(bitmap, sizeof description, &description) != sizeof description)
        return {0, 0};
    return {description.bmWidth, description.bmHeight};
}

BOOL BlitBitmapCentered(HDC dc, int x, int y, WORD id) {
    HBITMAP bitmap = LoadPictureBitmap(id);
    if (!bitmap)
        return FALSE;
    SIZE size = GetBitmapSize(bitmap);
    BOOL drawn = FALSE;
    // If no memory DC can be made, the bitmap is still deleted and FALSE is returned.
    if (HDC source = CreateCompatibleDC(dc)) {
        HGDIOBJ previous = SelectObject(source, bitmap);
        // Halving uses integer division, so an odd size leaves the extra pixel on the right or
        // bottom.
        drawn =
            BitBlt(dc, x - size.cx / 2, y - size.cy / 2, size.cx, size.cy, source, 0, 0, SRCAND);
        SelectObject(source, previous);
        DeleteDC(source);
    }
    DeleteObject(bitmap);
    return drawn;
}
