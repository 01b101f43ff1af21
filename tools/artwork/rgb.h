// A colour of the generated pictures.
#pragma once

#include <cstdint>

namespace artwork {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// The colour as a .bmp file's palette holds it: 0x00RRGGBB.
constexpr uint32_t PackedOf(Rgb c) {
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

} // namespace artwork
