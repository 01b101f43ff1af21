// Device contexts: where a DC draws (a memory DC's selected bitmap, a window's surface, the
// screen, or nothing for an information DC), with what, and the state SaveDC keeps.
#pragma once

#include "drawing_objects.h"
#include "mapping.h"
#include "palette.h"

#include <optional>
#include <vector>

namespace qd::gdi {

struct DcState {
    std::shared_ptr<Bitmap> bitmap; // what the DC draws on; null for an information DC
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Palette> palette;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = TA_TOP | TA_LEFT;
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    POINT position{0, 0};
    POINT brushOrigin{0, 0};
    Mapping mapping;
    std::optional<RECT> clip; // device coordinates
};

struct DeviceContext : Object {
    enum class Type { Memory, Window, Display, Information };
    DeviceContext() : Object(Kind::Dc) {}

    Type type = Type::Memory;
    HWND window = nullptr;
    DcState state;
    std::vector<DcState> saved;

    HDC Handle() { return HandleOf<HDC>(this); }
};

// Puts an object into a selection slot of a state, letting go of the one it held; returns
// that one's handle.
template <class T> HGDIOBJ ReplaceSelected(std::shared_ptr<T>& slot, std::shared_ptr<T> next) {
    std::shared_ptr<T> old = std::move(slot);
    slot = std::move(next);
    const Object* raw = old.get();
    old.reset();
    Released(raw);
    return HandleOf(raw);
}

// The DC behind a handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<DeviceContext> FindDc(HDC handle);
// A registered DC of that type with the default objects selected; drawing on target.
std::shared_ptr<DeviceContext> NewDc(DeviceContext::Type type, std::shared_ptr<Bitmap> target,
                                     HWND window);
// The device pixels a DC may change: its surface less the clip (empty when it has none).
RECT DrawableArea(const DeviceContext& dc);
// Clips a DC to a region (null: no clip); returns the region type of what is left.
int SetClipRegion(DeviceContext& dc, const Region* region);
// A new bitmap in the format a DC draws in: a memory DC's selected bitmap's (monochrome
// while the initial bitmap is selected), else the screen's; 1x1 monochrome for a zero size.
std::shared_ptr<Bitmap> CompatibleBitmap(const DeviceContext* dc, int width, int height);
// The colour a brush paints with on this DC (CLR_INVALID for pattern and null brushes).
COLORREF BrushColor(const DeviceContext& dc, const Brush& brush);
COLORREF PenColor(const DeviceContext& dc, const Pen& pen);

} // namespace qd::gdi
