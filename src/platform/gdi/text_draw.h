// Drawing a run of text on a DC: the background box (opaque mode), the glyphs in the text
// colour, underline and strike-out, all clipped to the DC and an optional rectangle.
#pragma once

#include "paint.h"
#include "text_layout.h"

namespace qd::gdi {

struct TextRun {
    std::u32string text;
    std::vector<int> advances; // device pixels
    int width = 0;
};

// The DC of a text call with its font realised; null (with the last error) for a bad
// handle or a font that cannot be loaded.
std::shared_ptr<DeviceContext> TextDc(HDC handle, RealizedFont& font);

// A run measured with the font's advances, or with the caller's (logical units) when given.
TextRun MakeRun(const RealizedFont& font, std::u16string_view text, const INT* logicalAdvances,
                const Mapping& mapping);

// Where the baseline starts for a reference point and a TA_ alignment.
PointF BaselineOrigin(const RealizedFont& font, PointF reference, UINT align, int width);

// Draws the run from the baseline origin; clip (device) narrows the DC's drawable area.
// Returns the device box of the text cell.
RECT DrawRun(DeviceContext& dc, const RealizedFont& font, const TextRun& run, PointF origin,
             bool opaque, const RECT* clip);

} // namespace qd::gdi
