// The sizes of the built-in papers, for the paper table before any capability file.
#pragma once

#include <cstdint>

struct PaperSize {
    int32_t width; // 0.1 mm
    int32_t length;
};

// The size of a built-in paper id; 0 x 0 for an id without one (the user-defined size).
PaperSize BuiltInPaperSize(int32_t id);
// The margins of a built-in paper: 26 for the full-bleed "F" sizes, else 43.
int32_t BuiltInPaperMargin(int32_t id);
