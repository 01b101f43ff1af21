// Window surfaces: the pixels of each window, kept by the gdi library so that the user
// library can hand out device contexts that draw on them (GetDC, BeginPaint, the DC of
// WM_DRAWITEM). The window handle is only a key here; the gdi library never calls the user
// library. Used by the user library, the host and the tests, never by the deliverables.
//
// The stock icons of the system are the gdi library's too: LoadImageW(nullptr, IDI_...,
// IMAGE_ICON, 0, 0, LR_SHARED) gives them, so LoadIconW(nullptr, IDI_...) can answer with
// that; DrawIconEx draws them.
#pragma once

#include <windows.h>

namespace qd {

// A device context that draws on the window's own pixels. The surface is made on the first
// call, width x height pixels in the screen's format, and filled with COLOR_WINDOW; a later
// call with another size resizes it, keeping the pixels that still fit and filling new ones
// with COLOR_WINDOW. Drawing is clipped to the surface. Release the DC with DeleteDC (which
// is what ReleaseDC and EndPaint of the user library do); the surface stays. Window null is
// the screen. Returns null, with ERROR_INVALID_PARAMETER, for a negative size.
HDC CreateWindowDC(HWND window, int width, int height);

// Drops the window's surface (when the window is destroyed). DCs still open on it keep
// drawing into the dropped pixels harmlessly until they are deleted; the surface's bitmap
// handle stops being valid.
void DestroyWindowSurface(HWND window);

// The bitmap that holds the window's pixels (for SavePng, GetObjectW, the pixel access of
// gdi_control.h), or null when the window has no surface. It belongs to the surface:
// DeleteObject refuses it and it cannot be selected into a memory DC.
HBITMAP WindowSurface(HWND window);

} // namespace qd
