// The control surface of the layer: pixel access, the screen's depth, object counts, and
// the reset of the process state.
#include "device_context.h"
#include "font_enum.h"
#include "screen.h"

#include <qd/gdi_control.h>
#include <qd/platform.h>

namespace qd::gdi {
namespace {

COLORREF PixelOf(const Bitmap* bitmap, int x, int y) {
    if (!bitmap || !bitmap->Contains(x, y))
        return CLR_INVALID;
    return bitmap->ColorOf(bitmap->Get(x, y));
}

// A restart of the process forgets the journal, the screen's depth and the font list.
const bool kResetRegistered = [] {
    OnProcessReset([] {
        auto guard = Lock();
        ClearDrawJournal();
        SetScreenBits(32);
        ResetSystemPalette();
        ResetFontFamilies();
    });
    return true;
}();

} // namespace
} // namespace qd::gdi

namespace qd {

COLORREF PixelAt(HDC dc, int x, int y) {
    auto guard = gdi::Lock();
    auto found = gdi::FindDc(dc);
    return found ? gdi::PixelOf(found->state.bitmap.get(), x, y) : CLR_INVALID;
}

COLORREF PixelAt(HBITMAP bitmap, int x, int y) {
    auto guard = gdi::Lock();
    return gdi::PixelOf(gdi::FindAs<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap).get(), x, y);
}

bool SetScreenBitsPerPixel(int bits) {
    if (bits != 32 && bits != 8)
        return false;
    auto guard = gdi::Lock();
    gdi::SetScreenBits(bits);
    gdi::ResetSystemPalette();
    return true;
}

int ScreenBitsPerPixel() {
    auto guard = gdi::Lock();
    return gdi::ScreenBits();
}

size_t LiveGdiObjects() {
    auto guard = gdi::Lock();
    return gdi::LiveCount();
}

} // namespace qd
