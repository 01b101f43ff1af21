// Conversions from the record's 0.1 mm unit, rounded half up; every writer of the settings
// record uses these. For negative values (binding and image shifts) the division truncates
// toward zero, as the stored records expect.
#pragma once

#include <cstdint>

// 0.1 mm to 0.01 inch.
constexpr int32_t TenthMmToHundredthInch(int32_t v) {
    return (v * 100 + 127) / 254;
}
// 0.1 mm to 0.001 inch.
constexpr int32_t TenthMmToThousandthInch(int32_t v) {
    return (v * 1000 + 127) / 254;
}
// 0.1 mm to PostScript points.
constexpr int32_t TenthMmToPoints(int32_t v) {
    return (v * 72 + 127) / 254;
}
// 0.1 mm shown in whole millimetres.
constexpr int32_t TenthMmToWholeMm(int32_t v) {
    return (v + 5) / 10;
}

// A limit in 0.1 mm as a limit in 0.01 inch inside it: a minimum rounded up, a maximum down.
constexpr int32_t TenthMmToHundredthInchUp(int32_t v) {
    return (v * 100 + 253) / 254;
}
constexpr int32_t TenthMmToHundredthInchDown(int32_t v) {
    return v * 100 / 254;
}
// 0.01 inch to 0.1 mm, rounded half up: how a size typed in inches is stored.
constexpr int32_t HundredthInchToTenthMm(int32_t h) {
    return (h * 254 + 50) / 100;
}
