// The screen's colour depth.
#include "screen.h"

namespace qd::gdi {
namespace {

int bits = 32;

} // namespace

int ScreenBits() {
    return bits;
}

void SetScreenBits(int value) {
    bits = value;
}

} // namespace qd::gdi
