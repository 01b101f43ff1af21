// Mapping modes and the exported calls that set and apply them.
#include "mapping.h"

#include "device_context.h"
#include "screen.h"

#include <algorithm>
#include <cstdlib>

namespace qd::gdi {
namespace {

// Logical units per inch of the fixed modes (y grows upwards in all of them).
int UnitsPerInch(int mode) {
    // Tenths of a millimetre give 254 per inch, hundredths 2540, hundredths of an inch 100,
    // thousandths 1000, twips 1440; 0 marks a mode that is not fixed.
    switch (mode) {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        return 0;
    }
}

bool Scalable(int mode) {
    return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
}

// Isotropic mapping keeps one scale on both axes: the viewport extent shrinks on the axis
// whose scale is larger, keeping its sign (and never reaching zero).
void MakeIsotropic(Mapping& m) {
    // Any other mode, or a zero window extent, leaves the extents alone.
    if (m.mode != MM_ISOTROPIC || !m.windowExt.cx || !m.windowExt.cy)
        return;
    double sx = std::abs(double(m.viewportExt.cx) / m.windowExt.cx);
    double sy = std::abs(double(m.viewportExt.cy) / m.windowExt.cy);
    // Window 1000x1000 and viewport 200x-100 give sx 0.2 and sy 0.1, so cx becomes 1000*100/1000 =
    // 100 with its sign kept, making the viewport 100x-100; equal scales change nothing.
    if (sx > sy) {
        int cx =
            std::max(1, RoundDiv(int64_t(std::abs(m.windowExt.cx)) * std::abs(m.viewportExt.cy),
                                 std::abs(m.windowExt.cy)));
        m.viewportExt.cx = m.viewportExt.cx < 0 ? -cx : cx;
    } else if (sy > sx) {
        int cy =
            std::max(1, RoundDiv(int64_t(std::abs(m.windowExt.cy)) * std::abs(m.viewportExt.cx),
                                 std::abs(m.windowExt.cx)));
        m.viewportExt.cy = m.viewportExt.cy < 0 ? -cy : cy;
    }
}

// Origins are never touched here.
void SetMode(Mapping& m, int mode) {
    int previous = m.mode;
    m.mode = mode;
    if (mode == MM_TEXT) {
        m.windowExt = {1, 1};
        m.viewportExt = {1, 1};
    } else if (int units = UnitsPerInch(mode)) {
        m.windowExt = {units, units};
        // The negative viewport height makes y grow upward, and units logical units span
        // kScreenDpi pixels.
        m.viewportExt = {kScreenDpi, -kScreenDpi};
    } else if (mode == MM_ISOTROPIC && previous == MM_TEXT) {
        SetMode(m, MM_LOMETRIC);
        m.mode = MM_ISOTROPIC;
    }
}

// Runs fn on the mapping of a DC; false (with the last error) for a bad handle.
template <class Fn> BOOL WithMapping(HDC handle, Fn fn) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    return fn(dc->state.mapping);
}

// Hands a value out through a pointer the caller may leave null; TRUE.
template <class T> BOOL Keep(T* out, const T& value) {
    if (out)
        *out = value;
    return TRUE;
}

// Extents are kept only by the scalable modes, which refuse zero ones; like coordinates
// they are kept within kCoordinateLimit.
BOOL SetExtent(HDC dc, SIZE Mapping::*extent, int x, int y, LPSIZE previous) {
    return WithMapping(dc, [&](Mapping& m) {
        Keep(previous, m.*extent);
        if (!Scalable(m.mode))
            return TRUE;
        if (x == 0 || y == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        m.*extent = SIZE{std::clamp(x, -kCoordinateLimit, kCoordinateLimit),
                         std::clamp(y, -kCoordinateLimit, kCoordinateLimit)};
        // Runs after every change, so setting the window extent after the viewport one can shrink
        // the viewport extent again.
        MakeIsotropic(m);
        return TRUE;
    });
}

// An origin moved by an offset, saturating instead of overflowing.
LONG Add(LONG a, int b) {
    // An origin of INT32_MAX moved by 1 stays INT32_MAX.
    return LONG(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

} // namespace

int RoundDiv(int64_t n, int64_t d) {
    // Giving the denominator a positive sign lets one rounding rule serve both signs: halves round
    // away from zero, so 5/2 gives 3, -5/2 gives -3 and 7/-2 gives -4.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    int64_t q = n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
    return int(std::clamp<int64_t>(q, -kCoordinateLimit, kCoordinateLimit));
}

namespace {

// origin' + (v - origin) * to / from, in 64 bits, kept within the limit.
LONG MapAxis(int64_t v, LONG from0, LONG to0, LONG fromExt, LONG toExt) {
    // Clamping the offset to 32 bits keeps its product with a 32-bit extent inside 64 bits.
    int64_t offset = std::clamp<int64_t>(v - from0, INT32_MIN, INT32_MAX);
    // With MM_TEXT, window origin 10 and viewport origin 0, v = 25 gives offset 15, scaled 15 and
    // result 15.
    int64_t scaled = RoundDiv(offset * toExt, fromExt);
    return LONG(std::clamp<int64_t>(scaled + to0, -kCoordinateLimit, kCoordinateLimit));
}

} // namespace

POINT Mapping::ToDevice(int64_t x, int64_t y) const {
    // Inputs beyond 32 bits are pulled in first.
    x = std::clamp<int64_t>(x, INT32_MIN, INT32_MAX);
    y = std::clamp<int64_t>(y, INT32_MIN, INT32_MAX);
    return {MapAxis(x, windowOrg.x, viewportOrg.x, windowExt.cx, viewportExt.cx),
            MapAxis(y, windowOrg.y, viewportOrg.y, windowExt.cy, viewportExt.cy)};
}

// The inverse of ToDevice, with viewport and window swapping roles.
POINT Mapping::ToLogical(POINT p) const {
    return {MapAxis(p.x, viewportOrg.x, windowOrg.x, viewportExt.cx, windowExt.cx),
            MapAxis(p.y, viewportOrg.y, windowOrg.y, viewportExt.cy, windowExt.cy)};
}

RECT Mapping::ToDevice(const RECT& r) const {
    POINT a = ToDevice(POINT{r.left, r.top}), b = ToDevice(POINT{r.right, r.bottom});
    // Corners are reordered because a flipped axis, as in the fixed modes, changes which corner
    // ends up on top.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Sizes ignore origins and sign: in MM_LOMETRIC, 254 logical units give kScreenDpi pixels
// whichever way y runs.
int Mapping::DeviceWidth(int logical) const {
    return std::abs(RoundDiv(int64_t(logical) * viewportExt.cx, windowExt.cx));
}

int Mapping::DeviceHeight(int logical) const {
    return std::abs(RoundDiv(int64_t(logical) * viewportExt.cy, windowExt.cy));
}

int Mapping::LogicalWidth(int device) const {
    return std::abs(RoundDiv(int64_t(device) * windowExt.cx, viewportExt.cx));
}

int Mapping::LogicalHeight(int device) const {
    return std::abs(RoundDiv(int64_t(device) * windowExt.cy, viewportExt.cy));
}

} // namespace qd::gdi

using namespace qd::gdi;

extern "C" {

int WINAPI SetMapMode(HDC handle, int mode) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return 0;
    // Modes outside MM_TEXT to MM_ANISOTROPIC are refused; success returns the previous mode.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int previous = dc->state.mapping.mode;
    SetMode(dc->state.mapping, mode);
    return previous;
}

int WINAPI GetMapMode(HDC handle) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    return dc ? dc->state.mapping.mode : 0;
}

BOOL WINAPI SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous) {
    return SetExtent(dc, &Mapping::windowExt, x, y, previous);
}

BOOL WINAPI SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous) {
    return SetExtent(dc, &Mapping::viewportExt, x, y, previous);
}

BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return WithMapping(dc, [&](Mapping& m) {
        Keep(previous, m.windowOrg);
        // Origins are stored as given, without clamping.
        m.windowOrg = {x, y};
        return TRUE;
    });
}

BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return WithMapping(dc, [&](Mapping& m) {
        Keep(previous, m.viewportOrg);
        m.viewportOrg = {x, y};
        return TRUE;
    });
}

BOOL WINAPI OffsetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return WithMapping(dc, [&](Mapping& m) {
        Keep(previous, m.windowOrg);
        // Offsets saturate through Add rather than wrapping.
        m.windowOrg = {Add(m.windowOrg.x, x), Add(m.windowOrg.y, y)};
        return TRUE;
    });
}

BOOL WINAPI OffsetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return WithMapping(dc, [&](Mapping& m) {
        Keep(previous, m.viewportOrg);
        m.viewportOrg = {Add(m.viewportOrg.x, x), Add(m.viewportOrg.y, y)};
        return TRUE;
    });
}

BOOL WINAPI GetWindowExtEx(HDC dc, LPSIZE extent) {
    // A null out pointer is allowed and still returns TRUE.
    return WithMapping(dc, [&](Mapping& m) { return Keep(extent, m.windowExt); });
}

BOOL WINAPI GetViewportExtEx(HDC dc, LPSIZE extent) {
    return WithMapping(dc, [&](Mapping& m) { return Keep(extent, m.viewportExt); });
}

BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT origin) {
    return WithMapping(dc, [&](Mapping& m) { return Keep(origin, m.windowOrg); });
}

BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin) {
    return WithMapping(dc, [&](Mapping& m) { return Keep(origin, m.viewportOrg); });
}

BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count) {
    return WithMapping(dc, [&](Mapping& m) {
        // A negative count, or a null array with a positive count, fails; zero points with a null
        // array succeed.
        if (count < 0 || (count > 0 && !points)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        for (int i = 0; i < count; ++i)
            points[i] = m.ToDevice(points[i]);
        return TRUE;
    });
}

BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count) {
    return WithMapping(dc, [&](Mapping& m) {
        if (count < 0 || (count > 0 && !points)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        for (int i = 0; i < count; ++i)
            points[i] = m.ToLogical(points[i]);
        return TRUE;
    });
}

} // extern "C"
