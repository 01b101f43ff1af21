// Realised fonts, advances and glyph rendering.
#include "text_layout.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace qd::gdi {
namespace {

// The upper clamp for both vertical and horizontal pixels per em.
constexpr int kMaxPpem = 2048;
// The device cell height used when lfHeight is 0.
constexpr int kDefaultCellHeight = 16;
constexpr double kPi = 3.14159265358979323846;

// Example: 1854 units at 16 ppem with 2048 units per em gives 14.48, which rounds to 14.
int Scale(long fontUnits, int ppem, int unitsPerEm) {
    return int(std::lround(double(fontUnits) * ppem / unitsPerEm));
}

// Sets the face's size and transform for the font; glyphs load unturned unless turned.
void Use(const RealizedFont& font, bool turned, PointF fraction) {
    // Size and transform are state of the FT_Face, so they are set before each load. delta is in
    // 26.6 units, with y negated because FreeType's y points up and the device's y points down.
    FT_Set_Pixel_Sizes(font.face, FT_UInt(font.ppemX), FT_UInt(font.ppem));
    FT_Vector delta{FT_Pos(std::lround(fraction.x * 64)), FT_Pos(std::lround(-fraction.y * 64))};
    if (!turned) {
        FT_Set_Transform(font.face, nullptr, &delta);
        return;
    }
    // 16.16 fixed-point rotation by angle. It turns counter-clockwise in FreeType's y-up space,
    // which matches the device's counter-clockwise angle once y is flipped.
    FT_Fixed c = FT_Fixed(std::lround(std::cos(font.angle) * 65536));
    FT_Fixed s = FT_Fixed(std::lround(std::sin(font.angle) * 65536));
    FT_Matrix matrix{c, -s, s, c};
    FT_Set_Transform(font.face, &matrix, &delta);
}

// Hinted monochrome outlines with embedded bitmaps skipped, so Advances and RenderGlyphs load the
// same glyph data.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;

void Measure(RealizedFont& font) {
    const FT_Face face = font.face;
    // A zero units_per_EM is replaced by 2048 so the scaling never divides by zero.
    int upem = face->units_per_EM ? face->units_per_EM : 2048;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // Prefers the OS/2 win metrics. Without them it falls back to the face's ascender and negated
    // descender, because FreeType stores the descender as a negative number.
    long winAscent = os2 ? os2->usWinAscent : face->ascender;
    long winDescent = os2 ? os2->usWinDescent : -face->descender;
    font.ascent = Scale(winAscent, font.ppem, upem);
    font.descent = Scale(winDescent, font.ppem, upem);
    // Internal leading is the cell minus the em, never negative.
    font.internalLeading = std::max(0, font.Height() - font.ppem);
    if (hhea) {
        // Example: hhea 1854, -434 and gap 67 give 2355. Subtracting win 1854 + 434 leaves 67
        // units, which is 0.52 px at 16 ppem over 2048 and rounds to 1.
        long typoHeight = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
        font.externalLeading =
            std::max(0, Scale(typoHeight - winAscent - winDescent, font.ppem, upem));
    }
    // Without OS/2 the average is half an em. It is floored at 1 because Realize divides by it.
    long average = os2 ? os2->xAvgCharWidth : upem / 2;
    font.avgWidth = std::max(1, Scale(average, font.ppemX, upem));
    font.maxWidth = Scale(face->bbox.xMax - face->bbox.xMin, font.ppemX, upem);
}

// Pixels per em for a LOGFONT height in device pixels: negative heights give the em,
// positive ones the cell (ascent plus descent).
int PpemFor(FT_Face face, LONG logicalHeight, int deviceHeight) {
    int upem = face->units_per_EM ? face->units_per_EM : 2048;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The cell is the win ascent plus descent, or the face height, and is kept at least 1 below.
    long cell = os2 ? os2->usWinAscent + os2->usWinDescent : face->height;
    int ppem = deviceHeight;
    // A positive height is a cell size and is turned into an em. Example: 20 px, 2048 units per
    // em, cell 2288 gives 17.9, which rounds to 18. Negative heights are used as the em directly.
    if (logicalHeight >= 0)
        ppem = int(std::lround(double(deviceHeight) * upem / std::max(cell, 1L)));
    return std::clamp(ppem, 1, kMaxPpem);
}

} // namespace

PointF RealizedFont::Along() const {
    // y is negated because device y grows downward, so a positive angle turns the baseline upward
    // on screen.
    return {std::cos(angle), -std::sin(angle)};
}
PointF RealizedFont::Down() const {
    // Along turned a quarter turn clockwise on the device, so at angle 0 it is (0,1), straight
    // down.
    return {std::sin(angle), std::cos(angle)};
}

RealizedFont Realize(const LOGFONTW& log, const Mapping& mapping) {
    RealizedFont font;
    font.log = log;
    font.choice = ChooseFace(log);
    font.face = LoadFace(font.choice);
    // With no face the font stays invalid with ppem 0, and every user checks Valid before touching
    // the face.
    if (!font.face)
        return font;
    // The sign of lfHeight is dropped for the mapping, and PpemFor reads the sign on its own.
    int deviceHeight =
        log.lfHeight == 0 ? kDefaultCellHeight : mapping.DeviceHeight(std::abs(log.lfHeight));
    // Zero is passed on as 1, so the 16-pixel default is read as a cell height.
    font.ppem = PpemFor(font.face, log.lfHeight == 0 ? 1 : log.lfHeight, deviceHeight);
    font.ppemX = font.ppem;
    // Measures at a square size first to learn avgWidth, then scales ppemX so the average width
    // matches the request. Example: ppem 16, avgWidth 7 and a wanted 14 px give ppemX 32.
    if (log.lfWidth != 0) {
        font.ppemX = font.ppem;
        Measure(font);
        int wanted = mapping.DeviceWidth(std::abs(log.lfWidth));
        font.ppemX =
            std::clamp(int(std::lround(double(font.ppem) * wanted / font.avgWidth)), 1, kMaxPpem);
    }
    // Measured again so every metric reflects the final ppemX.
    Measure(font);
    // Escapement is in tenths of a degree. The % keeps its sign, so -900 becomes -pi/2.
    font.angle = (log.lfEscapement % 3600) * kPi / 1800.0;
    return font;
}

RealizedFont Realize(const DeviceContext& dc) {
    return Realize(dc.state.font->log, dc.state.mapping);
}

TEXTMETRICW DescribeFont(const RealizedFont& font, const Mapping& mapping) {
    // Device pixels converted to the mapping's logical units.
    auto height = [&](int device) { return LONG(mapping.LogicalHeight(device)); };
    auto width = [&](int device) { return LONG(mapping.LogicalWidth(device)); };
    TEXTMETRICW tm{};
    tm.tmHeight = height(font.Height());
    tm.tmAscent = height(font.ascent);
    tm.tmDescent = height(font.descent);
    tm.tmInternalLeading = height(font.internalLeading);
    tm.tmExternalLeading = height(font.externalLeading);
    tm.tmAveCharWidth = width(font.avgWidth);
    tm.tmMaxCharWidth = width(font.maxWidth);
    tm.tmWeight = font.choice.bold ? FW_BOLD : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    // These character limits are fixed and do not depend on the face.
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.choice.italic ? 255 : 0;
    tm.tmUnderlined = font.log.lfUnderline ? 255 : 0;
    tm.tmStruckOut = font.log.lfStrikeOut ? 255 : 0;
    // Indexed by the family's integer value.
    static constexpr BYTE kFamilies[] = {FF_SWISS, FF_ROMAN, FF_MODERN};
    // TMPF_FIXED_PITCH set means a variable pitch.
    tm.tmPitchAndFamily = BYTE(kFamilies[int(font.choice.family)] | TMPF_VECTOR | TMPF_TRUETYPE |
                               (font.choice.family == Family::Mono ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = font.log.lfCharSet;
    return tm;
}

std::u32string CodePoints(std::u16string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high surrogate followed by a low one is joined. Example: D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += c;
    }
    return out;
}

std::vector<int> Advances(const RealizedFont& font, const std::u32string& text) {
    // Keyed by face and both pixel sizes, so the same face at another size gets its own entries.
    // The static cache is never cleared.
    static std::map<std::tuple<FT_Face, int, int, char32_t>, int> cache;
    std::vector<int> advances;
    // An invalid font still returns one zero per code point, so counts stay aligned.
    if (!font.Valid())
        return std::vector<int>(text.size(), 0);
    bool ready = false;
    for (char32_t c : text) {
        auto key = std::make_tuple(font.face, font.ppemX, font.ppem, c);
        auto it = cache.find(key);
        if (it == cache.end()) {
            // The face is set up at most once per call, and only when a miss needs a glyph loaded.
            if (!ready) {
                Use(font, false, PointF{0, 0});
                ready = true;
            }
            FT_UInt glyph = FT_Get_Char_Index(font.face, c);
            // The 26.6 advance is rounded to whole pixels, and a glyph that fails to load advances
            // 0.
            int advance = FT_Load_Glyph(font.face, glyph, kLoadFlags) == 0
                              ? int((font.face->glyph->advance.x + 32) >> 6)
                              : 0;
            it = cache.emplace(key, advance).first;
        }
        advances.push_back(it->second);
    }
    return advances;
}

int Sum(const std::vector<int>& values) {
    int total = 0;
    for (int v : values)
        total += v;
    return total;
}

Spans RenderGlyphs(const RealizedFont& font, PointF origin, const std::u32string& text,
                   const std::vector<int>& advances, const RECT& limit) {
    Spans out;
    if (!font.Valid())
        return out;
    bool turned = font.angle != 0;
    PointF along = font.Along();
    double travelled = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        PointF pen{origin.x + along.x * travelled, origin.y + along.y * travelled};
        // The pen is taken before adding this glyph's advance. Entries missing from advances count
        // as 0.
        travelled += i < advances.size() ? advances[i] : 0;
        // The pen is split into a whole pixel and a fraction. The fraction goes to FreeType as the
        // delta, so the glyph is rendered at its sub-pixel offset and placed at the whole pixel.
        double ix = std::floor(pen.x), iy = std::floor(pen.y);
        Use(font, turned, PointF{pen.x - ix, pen.y - iy});
        FT_UInt glyph = FT_Get_Char_Index(font.face, text[i]);
        if (FT_Load_Glyph(font.face, glyph, kLoadFlags) != 0 ||
            FT_Render_Glyph(font.face->glyph, FT_RENDER_MODE_MONO) != 0)
            continue;
        const FT_GlyphSlot slot = font.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // bitmap_top is measured upward from the baseline, so it is subtracted on the y-down
        // device.
        int left = int(ix) + slot->bitmap_left, top = int(iy) - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            int y = top + int(row);
            if (y < limit.top || y >= limit.bottom)
                continue;
            const unsigned char* bits = bitmap.buffer + row * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                int x = left + int(col);
                // Monochrome rows pack eight pixels per byte with the most significant bit first.
                // Each row starts pitch bytes after the previous one.
                if ((bits[col >> 3] & (0x80 >> (col & 7))) && x >= limit.left && x < limit.right)
                    out.Add(y, x, x + 1);
            }
        }
    }
    // Left unturned with no offset afterwards, so later Advances loads see the plain face.
    Use(font, false, PointF{0, 0});
    return out;
}

std::vector<PointF> BaselineBox(const RealizedFont& font, PointF origin, double a0, double a1,
                                double d0, double d1) {
    PointF along = font.Along(), down = font.Down();
    auto at = [&](double a, double d) {
        return PointF{origin.x + along.x * a + down.x * d, origin.y + along.y * a + down.y * d};
    };
    // The corners come in order around the quadrilateral, as FillPolygon takes them.
    return {at(a0, d0), at(a1, d0), at(a1, d1), at(a0, d1)};
}

std::vector<std::vector<PointF>> DecorationBars(const RealizedFont& font, PointF origin,
                                                int width) {
    std::vector<std::vector<PointF>> bars;
    if (!font.Valid())
        return bars;
    int upem = font.face->units_per_EM ? font.face->units_per_EM : 2048;
    auto bar = [&](long position, long thickness) {
        // FreeType positions are y-up from the baseline, so negating them gives distance down.
        // Example: underline_position -217 at 16 ppem over 2048 gives a top of 1.7, which rounds
        // to 2.
        double top = -double(position) * font.ppem / upem;
        double size = std::max(1.0, std::round(double(thickness) * font.ppem / upem));
        bars.push_back(
            BaselineBox(font, origin, 0, width, std::round(top), std::round(top) + size));
    };
    if (font.log.lfUnderline)
        bar(font.face->underline_position, font.face->underline_thickness);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(font.face, FT_SFNT_OS2));
    // Strike-out needs the OS/2 table. Without it, only the underline can be drawn.
    if (font.log.lfStrikeOut && os2)
        bar(os2->yStrikeoutPosition, os2->yStrikeoutSize);
    return bars;
}

} // namespace qd::gdi
