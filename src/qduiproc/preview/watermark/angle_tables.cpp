/*
 * Builds sine and cosine tables of 3601 entries, in thousandths, once on first use through a
 * function-local static. Lookups take an angle in tenths of a degree and index the tables
 * directly.
 */
#include "angle_tables.h"

#include <array>
#include <cmath>

namespace {

constexpr size_t kEntries = 3601;
// The value of pi the tables were computed with.
constexpr double kPi = 3.141592;

struct AngleTables {
    std::array<int16_t, kEntries> sine;
    std::array<int16_t, kEntries> cosine;
};

const AngleTables& Tables() {
    static const AngleTables tables = [] {
        AngleTables t{};
        for (size_t i = 0; i < kEntries; ++i) {
            // For example, entry 0 lies at 0.5 degrees: a sine of 8.7 truncates to 8 and a cosine
            // of 999.96 to 999.
            double radians = (static_cast<double>(i) / 10.0 + 0.5) * kPi / 180.0;
            t.sine[i] = static_cast<int16_t>(std::trunc(1000.0 * std::sin(radians)));
            t.cosine[i] = static_cast<int16_t>(std::trunc(1000.0 * std::cos(radians)));
        }
        return t;
    }();
    return tables;
}

size_t EntryOf(uint32_t tenths) {
    uint32_t t = tenths & 0xFFFF;
    // For example, 3700 gives entry 100, while 3600 keeps its own entry.
    return t >= kEntries ? t % 3600 : t;
}

} // namespace

int16_t SinTenths(uint32_t tenths) {
    return Tables().sine[EntryOf(tenths)];
}

int16_t CosTenths(uint32_t tenths) {
    return Tables().cosine[EntryOf(tenths)];
}
