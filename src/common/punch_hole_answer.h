// The device's answer about its punch holes, as the device-query library hands it on: bits 4,
// 5 and 6 tell that punching with 2, 3 and 4 holes is available. An answer without any of
// them (a device that answers a plain count, or no answer at all) tells nothing about the
// holes, so whoever keeps the hole choices leaves them as they were. Nor does a negative
// answer, a device's error value (-1, -2), although its sign bits cover bits 4 to 6.
#pragma once

#include <cstdint>

inline constexpr int kPunchHoleAnswerShift = 4;
inline constexpr uint16_t kPunchHoleBitsMask = 7;

// The punch-hole bits the answer tells, in the installed options' order (bit 0 two holes,
// bit 1 three, bit 2 four); 0 when it tells none.
constexpr uint16_t PunchHoleBitsOfAnswer(int32_t answer) {
    if (answer < 0)
        return 0;
    return static_cast<uint16_t>((answer >> kPunchHoleAnswerShift) & kPunchHoleBitsMask);
}

// The number of holes of punch-hole bit `bit` (0, 1 or 2).
constexpr int PunchHoleCountOfBit(int bit) {
    return bit + 2;
}
