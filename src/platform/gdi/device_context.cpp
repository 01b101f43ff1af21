// Making, saving, restoring and deleting DCs, and selecting objects into them.
#include "device_context.h"

#include "screen.h"
#include "window_surfaces.h"

#include <qd/platform.h>

#include <algorithm>

namespace qd::gdi {
namespace {

// Lets go of everything a state holds.
void ReleaseState(DcState& state) {
    // The raw pointers are taken before the state is reset, so each object is reported to Released
    // only after this state has dropped its own reference to it.
    const Object* held[] = {state.bitmap.get(), state.pen.get(), state.brush.get(),
                            state.font.get(), state.palette.get()};
    state = DcState{};
    for (const Object* object : held)
        Released(object);
}

// Only a memory DC marks a bitmap as selected in it; stock bitmaps and the surfaces of window and
// display DCs are never marked, so any number of DCs can share them.
void Hold(DeviceContext& dc, const std::shared_ptr<Bitmap>& bitmap) {
    if (bitmap && !bitmap->stock && dc.type == DeviceContext::Type::Memory)
        bitmap->selectedIn = &dc;
}

// The mark is cleared only when this DC holds it, so unholding a bitmap held by another DC leaves
// that DC's mark in place.
void Unhold(DeviceContext& dc, const std::shared_ptr<Bitmap>& bitmap) {
    if (bitmap && bitmap->selectedIn == &dc)
        bitmap->selectedIn = nullptr;
}

HGDIOBJ SelectBitmap(DeviceContext& dc, std::shared_ptr<Bitmap> bitmap) {
    // A bitmap held by another DC is busy; reselecting the bitmap this DC already holds is
    // allowed.
    bool busy = bitmap->selectedIn && bitmap->selectedIn != &dc;
    // Only memory DCs accept bitmaps, and a bitmap with a surface (a window's or the screen's) can
    // never be selected.
    if (dc.type != DeviceContext::Type::Memory || bitmap->surface || busy) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Unhold runs before Hold, so reselecting the same bitmap ends with it still marked as held by
    // this DC.
    Unhold(dc, dc.state.bitmap);
    Hold(dc, bitmap);
    return ReplaceSelected(dc.state.bitmap, std::move(bitmap));
}

bool IsDisplay(LPCWSTR name) {
    // Null never matches; the comparison ignores case, so "display" also matches.
    return name && EqualNoCase(name, u"DISPLAY");
}

HDC NewDisplayDc(LPCWSTR driver, LPCWSTR device, bool information) {
    // Accepted: a driver of "DISPLAY" with any device, or a null driver with the device "DISPLAY";
    // every other pair fails.
    if (!IsDisplay(driver) && !(driver == nullptr && IsDisplay(device))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (information)
        return NewDc(DeviceContext::Type::Information, nullptr, nullptr)->Handle();
    auto screen = SurfaceFor(nullptr, kScreenWidth, kScreenHeight);
    // A failed screen surface gives a null handle without setting a last error here.
    return screen ? NewDc(DeviceContext::Type::Display, screen, nullptr)->Handle() : nullptr;
}

} // namespace

std::shared_ptr<DeviceContext> FindDc(HDC handle) {
    return FindAs<DeviceContext>(handle, Kind::Dc);
}

std::shared_ptr<DeviceContext> NewDc(DeviceContext::Type type, std::shared_ptr<Bitmap> target,
                                     HWND window) {
    auto dc = std::make_shared<DeviceContext>();
    dc->type = type;
    dc->window = window;
    dc->state.bitmap = std::move(target);
    dc->state.pen = StockPen(BLACK_PEN);
    dc->state.brush = StockBrush(WHITE_BRUSH);
    dc->state.font = StockFont(SYSTEM_FONT);
    dc->state.palette = DefaultPalette();
    // Hold runs after the target is stored, so a memory DC's initial bitmap is marked as held by
    // it; Register is what makes FindDc find the handle.
    Hold(*dc, dc->state.bitmap);
    Register(dc);
    return dc;
}

RECT DrawableArea(const DeviceContext& dc) {
    if (!dc.state.bitmap)
        return RECT{0, 0, 0, 0};
    // The area starts as the whole bitmap and is narrowed by the clip. Example: a 100x50 bitmap
    // with clip {10,-5,200,40} gives {10,0,100,40}.
    RECT area{0, 0, dc.state.bitmap->width, dc.state.bitmap->height};
    if (dc.state.clip) {
        area.left = std::max(area.left, dc.state.clip->left);
        area.top = std::max(area.top, dc.state.clip->top);
        area.right = std::min(area.right, dc.state.clip->right);
        area.bottom = std::min(area.bottom, dc.state.clip->bottom);
    }
    // An empty or inverted intersection, such as a clip starting at x 120 on a 100-wide bitmap,
    // always comes back as all zeros.
    if (area.left >= area.right || area.top >= area.bottom)
        return RECT{0, 0, 0, 0};
    return area;
}

COLORREF BrushColor(const DeviceContext& dc, const Brush& brush) {
    // A DC brush takes its colour from the DC, so one brush object can paint differently on two
    // DCs.
    if (brush.dcBrush)
        return dc.state.dcBrushColor;
    return brush.style == BS_SOLID ? brush.color : CLR_INVALID;
}

COLORREF PenColor(const DeviceContext& dc, const Pen& pen) {
    return pen.dcPen ? dc.state.dcPenColor : pen.log.lopnColor;
}

} // namespace qd::gdi

using namespace qd::gdi;

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC handle) {
    auto guard = Lock();
    // A null handle is allowed; a non-null one must name a DC. The new DC starts on the default
    // bitmap.
    if (handle && !FindDc(handle))
        return nullptr;
    return NewDc(DeviceContext::Type::Memory, DefaultBitmap(), nullptr)->Handle();
}

HDC WINAPI CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const DEVMODEW*) {
    auto guard = Lock();
    // The output name and the DEVMODE are ignored.
    return NewDisplayDc(driver, device, false);
}

HDC WINAPI CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const DEVMODEW*) {
    auto guard = Lock();
    return NewDisplayDc(driver, device, true);
}

BOOL WINAPI DeleteDC(HDC handle) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    // The bitmap is unheld first so it can be selected into another DC once this one is gone; then
    // the current state and every saved state release their objects.
    Unhold(*dc, dc->state.bitmap);
    Unregister(handle);
    ReleaseState(dc->state);
    for (auto& state : dc->saved)
        ReleaseState(state);
    return TRUE;
}

int WINAPI SaveDC(HDC handle) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return 0;
    // The saved copy shares the selected objects with the current state. The returned depth counts
    // from 1, so the first SaveDC returns 1.
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC handle, int savedDc) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    int levels = int(dc->saved.size());
    // A negative value counts back from the newest save. Example: with 3 saves, -1 gives level 3,
    // -3 gives level 1 and -4 gives 0, which fails; 0 always fails.
    int level = savedDc > 0 ? savedDc : levels + savedDc + 1;
    if (savedDc == 0 || level < 1 || level > levels) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The current bitmap is unheld before the swap and the restored one held after, so only the
    // bitmap now selected carries this DC's mark.
    Unhold(*dc, dc->state.bitmap);
    DcState current = std::move(dc->state);
    // Restoring level L takes save L and removes it with every later one. Example: 3 saves,
    // restore 2: the state becomes save 2, save 3 is dropped and only save 1 remains.
    dc->state = std::move(dc->saved[level - 1]);
    std::vector<DcState> dropped(std::make_move_iterator(dc->saved.begin() + level),
                                 std::make_move_iterator(dc->saved.end()));
    dc->saved.resize(level - 1);
    Hold(*dc, dc->state.bitmap);
    // The replaced state and the dropped saves release their objects only after the DC holds its
    // restored state.
    ReleaseState(current);
    for (auto& state : dropped)
        ReleaseState(state);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    // With no DC the object is never looked up, so an unknown DC also returns null.
    auto found = dc ? Find(object) : nullptr;
    if (!found)
        return nullptr;
    switch (found->kind) {
    case Kind::Bitmap:
        return SelectBitmap(*dc, std::static_pointer_cast<Bitmap>(found));
    case Kind::Pen:
        return ReplaceSelected(dc->state.pen, std::static_pointer_cast<Pen>(found));
    case Kind::Brush:
        return ReplaceSelected(dc->state.brush, std::static_pointer_cast<Brush>(found));
    case Kind::Font:
        return ReplaceSelected(dc->state.font, std::static_pointer_cast<Font>(found));
    // A region returns the resulting region type cast to a handle, not a previous region.
    case Kind::Region:
        return reinterpret_cast<HGDIOBJ>(
            static_cast<INT_PTR>(SetClipRegion(*dc, static_cast<Region*>(found.get()))));
    // Palettes and other kinds cannot be selected here.
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC handle, UINT type) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return nullptr;
    // Each case reads the current state only; saved states are not consulted.
    switch (type) {
    case OBJ_BITMAP:
        return HandleOf(dc->state.bitmap.get());
    case OBJ_PEN:
        return HandleOf(dc->state.pen.get());
    case OBJ_BRUSH:
        return HandleOf(dc->state.brush.get());
    case OBJ_FONT:
        return HandleOf(dc->state.font.get());
    case OBJ_PAL:
        return HandleOf(dc->state.palette.get());
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

} // extern "C"
