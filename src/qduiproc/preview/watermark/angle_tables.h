// Sine and cosine in thousandths for angles in tenths of a degree, for every rotated drawing
// of the preview pictures. Entry i holds the value at i / 10 + 0.5 degrees, truncated.
#pragma once

#include <cstdint>

// The angle is taken as an unsigned 16-bit number; 3601 and above are reduced modulo 3600.
int16_t SinTenths(uint32_t tenths);
int16_t CosTenths(uint32_t tenths);
