// The pixels of each window (and of the screen, window null), kept by handle.
#pragma once

#include "bitmap.h"

namespace qd::gdi {

// The window's surface, made or resized to width x height.
std::shared_ptr<Bitmap> SurfaceFor(HWND window, int width, int height);

} // namespace qd::gdi
