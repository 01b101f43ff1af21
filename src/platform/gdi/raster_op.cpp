// ROP2 codes as ternary operations.
#include "raster_op.h"

namespace qd::gdi {

BYTE RopFromRop2(int rop2) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    // Bit (P << 1 | D) of rop2 - 1 is the binary result; the source does not matter.
    int table = rop2 - 1;
    BYTE index = 0;
    for (int term = 0; term < 8; ++term) {
        int p = (term >> 2) & 1, d = term & 1;
        if (table & (1 << (p << 1 | d)))
            index = BYTE(index | (1 << term));
    }
    return index;
}

} // namespace qd::gdi
