/*
 * Wraps picture-library bitmaps so they are deleted with their object, and blits them plainly or
 * through a mask. Each blit makes and frees its own compatible DC. OffscreenPanel composes a
 * picture in a memory DC and then copies it to the control.
 */
#include "picture_bitmaps.h"

#include "picture_panel.h"

#include "pages/owner_draw_items.h"
#include "settings/module_state.h"

LibraryBitmap::LibraryBitmap(int id)
    : handle_(GetImageModule() ? LoadBitmapW(GetImageModule(), MAKEINTRESOURCEW(id)) : nullptr) {}

LibraryBitmap::~LibraryBitmap() {
    if (handle_)
        DeleteObject(handle_);
}

SIZE LibraryBitmap::Size() const {
    uint64_t size = handle_ ? QueryBitmapSize(handle_) : 0;
    // QueryBitmapSize packs the width in the low 32 bits and the height in the high 32 bits.
    return {static_cast<LONG>(size & 0xFFFFFFFF), static_cast<LONG>(size >> 32)};
}

void BlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, DWORD rop) {
    uint64_t size = QueryBitmapSize(bitmap);
    HDC source = CreateCompatibleDC(dc);
    if (!source)
        return;
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, x, y, static_cast<int>(size & 0xFFFFFFFF), static_cast<int>(size >> 32), source, 0,
           0, rop);
    SelectObject(source, old);
    DeleteDC(source);
}

void BlitMasked(HDC dc, HBITMAP image, HBITMAP mask, int x, int y) {
    // The mask is ANDed in first, then the image is XORed over the same pixels.
    BlitBitmap(dc, mask, x, y, SRCAND);
    BlitBitmap(dc, image, x, y, SRCINVERT);
}

OffscreenPanel::OffscreenPanel(HDC target, const RECT& item)
    : target_(target), item_(item), memory_(CreateCompatibleDC(target)) {
    if (!memory_)
        return;
    bitmap_ = CreateCompatibleBitmap(target, item.right - item.left, item.bottom - item.top);
    old_ = SelectObject(memory_, bitmap_);
}

OffscreenPanel::~OffscreenPanel() {
    if (!memory_)
        return;
    // The original bitmap is reselected before the panel's bitmap is deleted, because a selected
    // bitmap cannot be deleted.
    SelectObject(memory_, old_);
    if (bitmap_)
        DeleteObject(bitmap_);
    DeleteDC(memory_);
}

void OffscreenPanel::Finish() {
    DrawPanelFrame(memory_, item_);
    BitBlt(target_, 0, 0, item_.right - item_.left, item_.bottom - item_.top, memory_, 0, 0,
           SRCCOPY);
}
