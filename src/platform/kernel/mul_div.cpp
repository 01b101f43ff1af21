// MulDiv: a * b / c in 64 bits, rounded half away from zero, as Windows rounds it; -1 for a
// zero divisor or a result beyond a 32-bit int.
#include <windows.h>

extern "C" int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    int64_t half = divisor / 2;
    int64_t result = (product >= 0 ? product + half : product - half) / divisor;
    if (result > 2147483647 || result < -2147483647)
        return -1;
    return static_cast<int>(result);
}
