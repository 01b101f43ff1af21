// Text with FreeType: a DC's font realised at its device size, glyph advances (hinted whole
// pixels, the same for measuring and drawing), and glyphs rendered as monochrome pixels
// along a baseline turned by the font's escapement.
#pragma once

#include "device_context.h"
#include "font_faces.h"
#include "raster.h"

#include <string>
#include <vector>

namespace qd::gdi {

struct RealizedFont {
    FT_Face face = nullptr;
    FaceChoice choice;
    LOGFONTW log{};
    int ppem = 0;  // pixels per em, vertically
    int ppemX = 0; // and horizontally (differs when the LOGFONT asks for a width)
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int avgWidth = 0;
    int maxWidth = 0;
    double angle = 0; // radians, counter-clockwise on the device

    bool Valid() const { return face != nullptr; }
    int Height() const { return ascent + descent; }
    // Unit vectors on the device: along the baseline, and down across it.
    PointF Along() const;
    PointF Down() const;
};

// The DC's selected font at the size its mapping gives it.
RealizedFont Realize(const DeviceContext& dc);
RealizedFont Realize(const LOGFONTW& log, const Mapping& mapping);

// The metrics GetTextMetricsW reports, in the mapping's logical units.
TEXTMETRICW DescribeFont(const RealizedFont& font, const Mapping& mapping);

// UTF-16 to code points (unpaired surrogates stay as they are).
std::u32string CodePoints(std::u16string_view text);
// Each code point's advance in device pixels.
std::vector<int> Advances(const RealizedFont& font, const std::u32string& text);
int Sum(const std::vector<int>& values);

// The pixels of the glyphs, the baseline starting at origin, each glyph advanced by its
// entry of advances along the baseline; only pixels within limit are kept.
Spans RenderGlyphs(const RealizedFont& font, PointF origin, const std::u32string& text,
                   const std::vector<int>& advances, const RECT& limit);
// The quadrilateral from along = a0..a1 and down = d0..d1 around the baseline origin.
std::vector<PointF> BaselineBox(const RealizedFont& font, PointF origin, double a0, double a1,
                                double d0, double d1);
// The underline and strike-out bars of a run of the given width (as the LOGFONT asks).
std::vector<std::vector<PointF>> DecorationBars(const RealizedFont& font, PointF origin, int width);

} // namespace qd::gdi
