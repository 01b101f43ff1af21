// GetDeviceCaps: every DC here stands for the screen.
#include "device_context.h"
#include "screen.h"

using namespace qd::gdi;

namespace {

// An 8-bit screen is reported as a palette device, and any other depth as true colour. Unknown
// indexes give 0.
int PaletteCaps(int index) {
    bool palette = ScreenBits() == 8;
    switch (index) {
    case NUMCOLORS:
        // -1 tells callers the colour count is not limited by a palette.
        return palette ? 20 : -1;
    case SIZEPALETTE:
        return palette ? 256 : 0;
    case NUMRESERVED:
        return palette ? 20 : 0;
    case COLORRES:
        return palette ? 18 : 24;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_STRETCHDIB | (palette ? RC_PALETTE : 0);
    default:
        return 0;
    }
}

} // namespace

extern "C" int WINAPI GetDeviceCaps(HDC handle, int index) {
    auto guard = Lock();
    // An unknown handle gives 0 before the index is looked at.
    if (!FindDc(handle))
        return 0;
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // Converts pixels to millimetres as pixels × 25.4 / dpi in integers, truncated. For
        // example, 1920 pixels at 96 dpi gives 1920 × 254 / 960 = 508.
        return kScreenWidth * 254 / (kScreenDpi * 10);
    case VERTSIZE:
        return kScreenHeight * 254 / (kScreenDpi * 10);
    case HORZRES:
    case DESKTOPHORZRES:
        return kScreenWidth;
    case VERTRES:
    case DESKTOPVERTRES:
        return kScreenHeight;
    case BITSPIXEL:
        return ScreenBits();
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kScreenDpi;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        return 51;
    case VREFRESH:
        return 60;
    default:
        return PaletteCaps(index);
    }
}
