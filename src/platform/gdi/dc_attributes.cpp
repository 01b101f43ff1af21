// The drawing attributes of a DC: colours, modes, alignment, brush origin, position.
#include "device_context.h"
#include "raster_op.h"

using namespace qd::gdi;

namespace {

// Reads or replaces one field of a DC's state; fails with the given value on a bad handle.
template <class T, class Fn> T WithState(HDC handle, T failure, Fn fn) {
    // The lock is held across both the lookup and fn, so a read-and-replace of a field happens as
    // one step with respect to other callers that take Lock.
    auto guard = Lock();
    auto dc = FindDc(handle);
    return dc ? fn(dc->state) : failure;
}

// Returns the old value, which is what every setter in this file hands back to its caller.
template <class T> T Exchange(T& field, T value) {
    T previous = field;
    field = value;
    return previous;
}

// Sets a mode field to a value in [low, high]; 0 with ERROR_INVALID_PARAMETER otherwise.
int SetMode(HDC handle, int DcState::*field, int value, int low, int high) {
    // Out-of-range values leave the state untouched and return 0 with ERROR_INVALID_PARAMETER. A
    // bad handle also returns 0 but sets no error. For example, SetBkMode(dc, 5) fails because
    // only TRANSPARENT through OPAQUE are accepted.
    return WithState(handle, 0, [&](DcState& s) {
        if (value < low || value > high) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return Exchange(s.*field, value);
    });
}

} // namespace

extern "C" {

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    return WithState(dc, CLR_INVALID, [&](DcState& s) { return Exchange(s.textColor, color); });
}

COLORREF WINAPI GetTextColor(HDC dc) {
    return WithState(dc, CLR_INVALID, [](DcState& s) { return s.textColor; });
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    return WithState(dc, CLR_INVALID, [&](DcState& s) { return Exchange(s.bkColor, color); });
}

COLORREF WINAPI GetBkColor(HDC dc) {
    return WithState(dc, CLR_INVALID, [](DcState& s) { return s.bkColor; });
}

int WINAPI SetBkMode(HDC dc, int mode) {
    return SetMode(dc, &DcState::bkMode, mode, TRANSPARENT, OPAQUE);
}

int WINAPI GetBkMode(HDC dc) {
    return WithState(dc, 0, [](DcState& s) { return s.bkMode; });
}

int WINAPI SetROP2(HDC dc, int rop2) {
    return SetMode(dc, &DcState::rop2, rop2, R2_BLACK, R2_WHITE);
}

int WINAPI GetROP2(HDC dc) {
    return WithState(dc, 0, [](DcState& s) { return s.rop2; });
}

int WINAPI SetStretchBltMode(HDC dc, int mode) {
    // Any value between BLACKONWHITE and HALFTONE is accepted. Blit later treats COLORONCOLOR and
    // HALFTONE specially, WHITEONBLACK as an OR, and every other value as an AND.
    return SetMode(dc, &DcState::stretchMode, mode, BLACKONWHITE, HALFTONE);
}

int WINAPI GetStretchBltMode(HDC dc) {
    return WithState(dc, 0, [](DcState& s) { return s.stretchMode; });
}

int WINAPI SetPolyFillMode(HDC dc, int mode) {
    return SetMode(dc, &DcState::polyFillMode, mode, ALTERNATE, WINDING);
}

int WINAPI GetPolyFillMode(HDC dc) {
    return WithState(dc, 0, [](DcState& s) { return s.polyFillMode; });
}

UINT WINAPI SetTextAlign(HDC dc, UINT align) {
    // The alignment flags are stored without any check. GDI_ERROR signals only an unknown handle.
    return WithState(dc, UINT(GDI_ERROR), [&](DcState& s) { return Exchange(s.textAlign, align); });
}

UINT WINAPI GetTextAlign(HDC dc) {
    return WithState(dc, UINT(GDI_ERROR), [](DcState& s) { return s.textAlign; });
}

COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF color) {
    // Only the value is recorded here. Whether drawing uses it depends on the brush or pen
    // selected elsewhere.
    return WithState(dc, CLR_INVALID, [&](DcState& s) { return Exchange(s.dcBrushColor, color); });
}

COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF color) {
    return WithState(dc, CLR_INVALID, [&](DcState& s) { return Exchange(s.dcPenColor, color); });
}

BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    // previous is optional; the origin is replaced whether or not the caller asks for the old one.
    return WithState(dc, FALSE, [&](DcState& s) {
        POINT old = Exchange(s.brushOrigin, POINT{x, y});
        if (previous)
            *previous = old;
        return TRUE;
    });
}

BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT position) {
    // Succeeds even when position is null, writing nothing in that case.
    return WithState(dc, FALSE, [&](DcState& s) {
        if (position)
            *position = s.position;
        return TRUE;
    });
}

// Nothing is queued to flush: the shown drawing writes pixels into the bitmap during each call.
BOOL WINAPI GdiFlush(void) {
    return TRUE;
}

} // extern "C"
