/*
 * Draws the printer picture into a target DC through an off-screen bitmap so that the target
 * receives it in one copy. DrawPrinterView orders the rectangle and builds a memory DC of its size
 * with MakeOffscreen. ComposePicture then fills it white and draws the layers and icons at
 * coordinates relative to the origin. The result is copied with one BitBlt and released. When no
 * off-screen DC can be made, the picture is composed straight onto the target.
 */
#include "printer_view.h"

#include "option_icons.h"
#include "printer_layers.h"

#include <algorithm>

namespace {

// A memory DC with a bitmap of the picture's size selected into it.
struct Offscreen {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

// Both the memory DC and its bitmap, or neither.
bool MakeOffscreen(HDC target, int width, int height, Offscreen& off) {
    off.dc = CreateCompatibleDC(target);
    off.bitmap = off.dc ? CreateCompatibleBitmap(target, width, height) : nullptr;
    if (!off.bitmap) {
        if (off.dc)
            DeleteDC(off.dc);
        return false;
    }
    // The previously selected object is kept so that ReleaseOffscreen can restore it first. GDI
    // does not delete a bitmap that is still selected into a DC.
    off.previous = SelectObject(off.dc, off.bitmap);
    return true;
}

void ReleaseOffscreen(const Offscreen& off) {
    SelectObject(off.dc, off.previous);
    DeleteObject(off.bitmap);
    DeleteDC(off.dc);
}

RECT Ordered(const RECT& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

BOOL ComposePicture(HDC dc, const RECT& place, const PrinterFigureParams& block) {
    int filled = FillRect(dc, &place, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawPrinterLayers(dc, place, block);
    DrawOptionIcons(dc, place, block);
    // Only the fill's result decides success, because the layer and icon drawing return nothing.
    return filled != 0;
}

} // namespace

BOOL WINAPI DrawPrinterView(HDC target, const RECT* rectangle, const PrinterFigureParams* block) {
    if (!rectangle || !block) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT place = Ordered(*rectangle);
    int width = place.right - place.left, height = place.bottom - place.top;
    if (width == 0 || height == 0)
        return TRUE;
    Offscreen off;
    if (!MakeOffscreen(target, width, height, off))
        return ComposePicture(target, place, *block);
    // The picture is drawn at 0,0 in the off-screen bitmap, and the BitBlt then places it at
    // place.left, place.top.
    ComposePicture(off.dc, RECT{0, 0, width, height}, *block);
    BOOL copied = BitBlt(target, place.left, place.top, width, height, off.dc, 0, 0, SRCCOPY);
    ReleaseOffscreen(off);
    return copied;
}
