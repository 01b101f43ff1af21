// The numbers of the custom paper size dialog: the limits of a user-defined paper in the unit
// shown, and the conversion from hundredths of an inch back to tenths of a millimetre.
#pragma once

#include <common/unit_conversions.h>

#include <cstdint>

struct SizeRange {
    int32_t minimum;
    int32_t maximum;
};

// The width's or the length's limits in 0.1 mm.
SizeRange UserPaperLimits(bool width);
// The limits in the unit shown: whole millimetres (the minimum rounded up, the maximum down),
// or hundredths of an inch (likewise).
SizeRange ShownRange(SizeRange tenths, bool inches);

inline int32_t TenthsFromInch(int32_t hundredths) {
    return HundredthInchToTenthMm(hundredths);
}
inline int32_t Clamp(int32_t value, SizeRange range) {
    return value < range.minimum ? range.minimum : value > range.maximum ? range.maximum : value;
}
