// Clipping to rectangles: IntersectClipRect, rectangular clip regions, the clip box.
#include "device_context.h"

#include <algorithm>

using namespace qd::gdi;

namespace {

// Reports SIMPLEREGION when the drawable area is non-empty and NULLREGION otherwise. Clips here
// are single rectangles, so COMPLEXREGION is never returned.
int RegionType(const DeviceContext& dc) {
    RECT area = DrawableArea(dc);
    return area.left < area.right && area.top < area.bottom ? SIMPLEREGION : NULLREGION;
}

// Corners are ordered so that reversed coordinates still give a valid rectangle. For example, (10,
// 5, 2, 8) is stored as {2, 5, 10, 8}.
HRGN NewRegion(int left, int top, int right, int bottom) {
    auto region = std::make_shared<Region>();
    region->rect = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                        std::max(top, bottom)};
    return Publish<HRGN>(region);
}

} // namespace

// The region's rectangle is copied into the DC state. Later changes to the region object do not
// move an already selected clip, and null removes the clip.
int qd::gdi::SetClipRegion(DeviceContext& dc, const Region* region) {
    if (region)
        dc.state.clip = region->rect;
    else
        dc.state.clip.reset();
    return RegionType(dc);
}

extern "C" {

int WINAPI IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return ERROR;
    // The cut is mapped to device units, because the stored clip is kept in device coordinates.
    RECT cut = dc->state.mapping.ToDevice(RECT{left, top, right, bottom});
    // With no clip yet, a very large rectangle stands for "unclipped", so the intersection below
    // simply yields the cut.
    RECT clip =
        dc->state.clip.value_or(RECT{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2});
    clip = RECT{std::max(clip.left, cut.left), std::max(clip.top, cut.top),
                std::min(clip.right, cut.right), std::min(clip.bottom, cut.bottom)};
    // If the rectangles do not overlap, the clip collapses to an empty rectangle. For example,
    // clip {0,0,100,100} and cut {200,0,300,50} give left 200 > right 100, so the result is
    // {0,0,0,0}. Each call narrows the previous clip further.
    if (clip.left > clip.right || clip.top > clip.bottom)
        clip = RECT{0, 0, 0, 0};
    dc->state.clip = clip;
    return RegionType(*dc);
}

int WINAPI SelectClipRgn(HDC handle, HRGN region) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return ERROR;
    if (!region)
        return SetClipRegion(*dc, nullptr);
    // A handle that is not a region yields ERROR and leaves the clip untouched.
    auto found = FindAs<Region>(region, Kind::Region);
    return found ? SetClipRegion(*dc, found.get()) : ERROR;
}

int WINAPI GetClipBox(HDC handle, LPRECT box) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc || !box) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    RECT area = DrawableArea(*dc);
    // Both device corners are mapped back to logical units. They are then reordered with min and
    // max, because the mapping may flip an axis.
    POINT a = dc->state.mapping.ToLogical(POINT{area.left, area.top});
    POINT b = dc->state.mapping.ToLogical(POINT{area.right, area.bottom});
    *box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return RegionType(*dc);
}

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    auto guard = Lock();
    return NewRegion(left, top, right, bottom);
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
    // The null check runs before any lock. CreateRectRgn then takes the lock itself.
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

} // extern "C"
