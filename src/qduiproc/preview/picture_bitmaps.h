// Drawing steps shared by the pages' own pictures: the picture library's bitmaps, loaded for
// one paint, drawn plainly or over their masks, and the off-screen panel in which a picture
// is composed before it is copied to the control in one operation.
#pragma once

#include <windows.h>

// A bitmap of the picture library, deleted with the object; empty when the library or the
// bitmap is missing.
class LibraryBitmap {
public:
    explicit LibraryBitmap(int id);
    ~LibraryBitmap();
    LibraryBitmap(const LibraryBitmap&) = delete;
    LibraryBitmap& operator=(const LibraryBitmap&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    HBITMAP Handle() const { return handle_; }
    // Width and height; 0 x 0 when empty.
    SIZE Size() const;

private:
    HBITMAP handle_;
};

// Copies the whole bitmap to (x, y) with the raster operation.
void BlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, DWORD rop);
// The mask with SRCAND, then the image with SRCINVERT, both at (x, y) in the image's size.
void BlitMasked(HDC dc, HBITMAP image, HBITMAP mask, int x, int y);

// A memory DC with a bitmap of the item's size, for one paint. Finish draws the panel's
// frame and copies the picture to the target DC at (0, 0).
class OffscreenPanel {
public:
    OffscreenPanel(HDC target, const RECT& item);
    ~OffscreenPanel();
    OffscreenPanel(const OffscreenPanel&) = delete;
    OffscreenPanel& operator=(const OffscreenPanel&) = delete;

    // False when no memory DC could be made: nothing is to be drawn.
    explicit operator bool() const { return memory_ != nullptr; }
    HDC Dc() const { return memory_; }
    void Finish();

private:
    HDC target_;
    RECT item_;
    HDC memory_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};
