// Window surfaces and the DCs that draw on them.
#include "window_surfaces.h"

#include "device_context.h"
#include "paint.h"

#include <qd/gdi_surface.h>

#include <map>

namespace qd::gdi {
namespace {

// Allocated once and never deleted, so the map outlives the other statics.
std::map<HWND, std::shared_ptr<Bitmap>>& Surfaces() {
    static auto* surfaces = new std::map<HWND, std::shared_ptr<Bitmap>>;
    return *surfaces;
}

// The window colour as this bitmap's pixel value.
uint32_t Background(const Bitmap& bitmap) {
    return ValueIn(bitmap, SystemColor(COLOR_WINDOW), nullptr);
}

} // namespace

// A null window is an ordinary key and stands for the screen.
std::shared_ptr<Bitmap> SurfaceFor(HWND window, int width, int height) {
    auto& surfaces = Surfaces();
    auto it = surfaces.find(window);
    if (it == surfaces.end()) {
        auto surface = NewScreenBitmap(width, height);
        if (!surface)
            return nullptr;
        surface->surface = true;
        // A new surface is filled with the window colour and registered before it is stored under
        // the window.
        FillBitmap(*surface, Background(*surface));
        Register(surface);
        return surfaces[window] = surface;
    }
    Bitmap& surface = *it->second;
    // Resized only when the size changes. If the resize fails the result is null and the old entry
    // stays in the map.
    if ((surface.width != width || surface.height != height) &&
        !ResizeBitmap(surface, width, height, Background(surface)))
        return nullptr;
    return it->second;
}

} // namespace qd::gdi

namespace qd {

HDC CreateWindowDC(HWND window, int width, int height) {
    auto guard = gdi::Lock();
    if (width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto surface = gdi::SurfaceFor(window, width, height);
    if (!surface)
        return nullptr;
    // A null window gets a Display DC, any other a Window DC.
    auto type = window ? gdi::DeviceContext::Type::Window : gdi::DeviceContext::Type::Display;
    return gdi::NewDc(type, surface, window)->Handle();
}

void DestroyWindowSurface(HWND window) {
    auto guard = gdi::Lock();
    auto& surfaces = gdi::Surfaces();
    auto it = surfaces.find(window);
    if (it == surfaces.end())
        return;
    // Unregistered before erase drops the map's shared_ptr to it.
    gdi::Unregister(it->second.get());
    surfaces.erase(it);
}

HBITMAP WindowSurface(HWND window) {
    auto guard = gdi::Lock();
    auto& surfaces = gdi::Surfaces();
    auto it = surfaces.find(window);
    // Returns null for a window that has no surface.
    return it == surfaces.end() ? nullptr : gdi::HandleOf<HBITMAP>(it->second.get());
}

} // namespace qd
