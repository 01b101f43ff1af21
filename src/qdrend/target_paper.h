// The paper a job is printed on, as the job-stream writers look it up: output sizes that
// stand for half of another paper, the limits of a custom size, and the size used when a
// record names a paper that the module's paper table lacks.
#pragma once

#include "common/doc_settings.h"

#include <windows.h>

#include <cstdint>

inline constexpr int32_t kCustomWidthMin = 900;
inline constexpr int32_t kCustomWidthMax = 3110;
inline constexpr int32_t kCustomLengthMin = 1400;
inline constexpr int32_t kCustomLengthMax = 12000;

// The paper whose half an output size (292, 293, 294) stands for; 0 for any other size.
int32_t HalfSizeBase(int32_t outputPaperId);

// A custom width and length (0.1 mm) within the limits of a custom size.
void LimitCustomSize(int32_t& width, int32_t& length);

// A paper size (0.1 mm) when the record's paper is nowhere to be found: the public DEVMODE's
// size when both its dimensions are set, else the size of the module's default paper (its
// table row, or the default record's own size), else A4. `fromDevMode` tells which.
void FallbackPaperSize(const DEVMODEW& devmode, int32_t& width, int32_t& length,
                       bool* fromDevMode = nullptr);
