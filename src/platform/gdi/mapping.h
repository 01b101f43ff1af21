// Mapping modes: the window (logical) and viewport (device) origins and extents of a DC.
#pragma once

#include <windows.h>

namespace qd::gdi {

struct Mapping {
    int mode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};

    // Points are mapped in 64 bits and kept within kCoordinateLimit, so that sums and
    // differences of mapped coordinates cannot overflow.
    POINT ToDevice(int64_t x, int64_t y) const;
    POINT ToDevice(POINT logical) const { return ToDevice(logical.x, logical.y); }
    POINT ToLogical(POINT device) const;
    // A rectangle in device coordinates, normalised (left <= right, top <= bottom).
    RECT ToDevice(const RECT& logical) const;
    // Lengths, as magnitudes: logical to device along x and y, and back.
    int DeviceWidth(int logical) const;
    int DeviceHeight(int logical) const;
    int LogicalWidth(int device) const;
    int LogicalHeight(int device) const;
    // Whether logical y grows upwards on the device.
    bool FlipsY() const { return (windowExt.cy < 0) != (viewportExt.cy < 0); }
};

constexpr int kCoordinateLimit = 1 << 27;

// n / d rounded half away from zero (as MulDiv rounds), kept within kCoordinateLimit.
int RoundDiv(int64_t n, int64_t d);

} // namespace qd::gdi
