// Device contexts of windows: each window has pixels of its own, kept by the gdi library, the
// size of its client area; GetDC hands out a DC that draws on them and ReleaseDC deletes it.
// A null window stands for the screen.
#include "geometry.h"
#include "window_store.h"

#include <qd/gdi_surface.h>

using namespace qd::user;

extern "C" {

HDC WINAPI GetDC(HWND window) {
    if (!window)
        return qd::CreateWindowDC(nullptr, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN));
    if (!Find(window))
        return nullptr;
    RECT client = ClientRectOf(window);
    return qd::CreateWindowDC(window, client.right, client.bottom);
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    return dc && DeleteDC(dc) ? 1 : 0;
}

} // extern "C"
