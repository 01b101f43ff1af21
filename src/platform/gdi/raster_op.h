// The ternary raster-operation evaluator that every drawing call uses. A ternary operation's
// index (bits 16 to 23 of its code) is the truth table of the result over pattern P, source
// S and destination D: bit (P << 2 | S << 1 | D) of the index is the result for those
// inputs, applied to each bit of the pixel values.
#pragma once

#include <windows.h>

namespace qd::gdi {

constexpr BYTE RopIndex(DWORD rop) {
    return BYTE((rop >> 16) & 0xFF);
}
// Whether the result depends on the source / on the pattern.
constexpr bool UsesSource(BYTE index) {
    return ((index >> 2) ^ index) & 0x33;
}
constexpr bool UsesPattern(BYTE index) {
    return ((index >> 4) ^ index) & 0x0F;
}

// The ternary index of a ROP2 (pen or brush P against destination D), or 0 for a code
// outside R2_BLACK..R2_WHITE.
BYTE RopFromRop2(int rop2);

inline uint32_t ApplyRop(BYTE index, uint32_t p, uint32_t s, uint32_t d) {
    // The operations that copy, mask and paint pictures, in closed form.
    switch (index) {
    case RopIndex(SRCAND):
        return s & d;
    case RopIndex(SRCINVERT):
        return s ^ d;
    case RopIndex(SRCCOPY):
        return s;
    case RopIndex(SRCPAINT):
        return s | d;
    case RopIndex(PATCOPY):
        return p;
    }
    uint32_t result = 0;
    for (int term = 0; term < 8; ++term) {
        if (!(index & (1 << term)))
            continue;
        result |= ((term & 4) ? p : ~p) & ((term & 2) ? s : ~s) & ((term & 1) ? d : ~d);
    }
    return result;
}

} // namespace qd::gdi
