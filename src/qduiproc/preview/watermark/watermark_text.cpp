/*
 * Draws the watermark's text on the preview page, on a DC whose units are points.
 * DrawWatermarkText makes a font from the preview's LOGFONT and measures the text. It packs the
 * text, its signed and 0..3599 angles, the sine, cosine and half extents, the ink colour and the
 * frame into a PlacedText. It then hands that to DrawSingle or DrawRepeated, chosen by the
 * settings' repeat flag; both draw through DrawTextAt and DrawFrame. The font is selected only
 * while drawing, then the old font is restored and the new one deleted.
 */
#include "watermark_text.h"

#include "angle_tables.h"
#include "watermark_frames.h"

#include <cmath>

namespace {

// The SelectColor value that means the document prints in grayscale.
constexpr uint8_t kGrayscale = 1;

// One text of the watermark, measured, with the angle it is drawn at.
struct PlacedText {
    HDC dc;
    const WCHAR* text;
    int length;
    SIZE extent;    // unturned
    int escapement; // signed, tenths of a degree
    int angle;      // 0..3599
    TextTurn turn;  // half extents, and the angle's sine and cosine
    COLORREF colour;
    int frame;
    int squarePen;
};

// Frame values other than circle and square, such as 1 for none, draw nothing.
void DrawFrame(const PlacedText& t, POINT centre) {
    if (t.frame == kWatermarkFrameCircle)
        DrawCircleFrame(t.dc, centre, t.turn, t.colour);
    else if (t.frame == kWatermarkFrameSquare)
        DrawSquareFrame(t.dc, centre, t.turn, t.angle, t.colour, t.squarePen);
}

bool Framed(const PlacedText& t) {
    return t.frame == kWatermarkFrameCircle || t.frame == kWatermarkFrameSquare;
}

void DrawTextAt(const PlacedText& t, int x, int y) {
    ExtTextOutW(t.dc, x, y, 0, nullptr, t.text, static_cast<UINT>(t.length), nullptr);
}

// Once, with the middle of the turned text at the position (per cent of half the page from
// its centre, y upward).
void DrawSingle(const WatermarkPreview& preview, const PlacedText& t) {
    const RECT& inches = preview.PageInches;
    // Per cent of half the page, in 0.01 inch, then times 72/100 into points; e.g. PositionX 50 on
    // an 850-wide page gives 425/2=212, then 212*72/100 = 152 points right of the centre.
    int dx = MulDiv(MulDiv(preview.PositionX, inches.right / 2, 100), 72, 100);
    // Negated because the position counts y upward while the DC's y grows downward.
    int dy = MulDiv(MulDiv(-preview.PositionY, inches.bottom / 2, 100), 72, 100);
    POINT centre{preview.PagePoints.right / 2 + dx, preview.PagePoints.bottom / 2 + dy};
    double w2 = t.turn.halfWidth, h2 = t.turn.halfHeight;
    double c = t.turn.cosine, s = t.turn.sine;
    // Moves the origin back from the centre by the turned half extents; at angle 0 (cos 1, sin 0)
    // this is (centre.x - w2, centre.y - h2), the text's top-left.
    DrawTextAt(t, centre.x - static_cast<int>(w2 * c + h2 * s),
               centre.y - static_cast<int>(h2 * c - w2 * s));
    DrawFrame(t, centre);
}

// Where the frame's middle lies from the text's origin, by the quadrant of the angle.
POINT FrameOffset(const PlacedText& t, double absCos, double absSin) {
    if (!Framed(t))
        return POINT{0, 0};
    double w0 = t.extent.cx, h0 = t.extent.cy;
    LONG ox = static_cast<int>(w0 * absCos + h0 * absSin) / 2;
    LONG oy = static_cast<int>(w0 * absSin + h0 * absCos) / 2;
    int e = t.escapement;
    // At escapement 0 the half box is (w0/2, h0/2) and oy becomes h0 - h0/2, so the frame sits on
    // the text's middle; escapements beyond ±1800 keep the plain half box.
    if (e >= 0 && e <= 900) {
        oy = static_cast<int>(h0 * absCos) - oy;
    } else if (e > 900 && e <= 1800) {
        ox = static_cast<int>(h0 * absSin) - ox;
        oy = -oy;
    } else if (e >= -900 && e < 0) {
        ox = ox - static_cast<int>(h0 * absSin);
    } else if (e >= -1800 && e < -900) {
        ox = -ox;
        oy = oy - static_cast<int>(h0 * absCos);
    }
    return POINT{ox, oy};
}

// Tiled over the page in whole steps of the turned text (with room for the frame), two more
// than fit each way.
void DrawRepeated(const WatermarkPreview& preview, const PlacedText& t) {
    uint32_t magnitude = static_cast<uint32_t>(std::abs(t.escapement));
    double absCos = std::fabs(CosTenths(magnitude) / 1000.0);
    double absSin = std::fabs(SinTenths(magnitude) / 1000.0);
    SIZE measured{};
    GetTextExtentPoint32W(t.dc, t.text, t.length, &measured);
    int W = std::abs(static_cast<int>(measured.cx)), H = std::abs(static_cast<int>(measured.cy));
    if (W && H) {
        // Each cell gets one average character width more and twice the height as the gap between
        // tiles; the guard keeps zero extents zero.
        W += W / t.length;
        H *= 2;
    }
    if (Framed(t))
        W = W * 118 / 100 + 10;
    // The tile step is the bounding box of the turned cell; e.g. W 200, H 40 gives 200 x 40 at 0
    // degrees and 40 x 200 at 90.
    int stepX = static_cast<int>(W * absCos + H * absSin);
    int stepY = static_cast<int>(W * absSin + H * absCos);
    // Zero steps would divide by zero below and never advance, so nothing is drawn.
    if (stepX <= 0 || stepY <= 0)
        return;
    POINT offset = FrameOffset(t, absCos, absSin);
    int y0 = t.escapement >= 0 ? static_cast<int>(W * absSin) : 0;
    int x0 = t.escapement < 0 ? static_cast<int>(H * absSin) : 0;
    if (t.frame == kWatermarkFrameCircle) {
        x0 += W / 10;
        y0 += H / 8;
    } else if (t.frame == kWatermarkFrameSquare) {
        x0 += H / 8;
        y0 += H / 8;
    } else {
        x0 += 4;
        y0 += 4;
    }
    // Two extra columns and rows; e.g. 612 points wide with stepX 200 gives 3 + 2 = 5 columns.
    int columns = preview.PagePoints.right / stepX + 2;
    int rows = preview.PagePoints.bottom / stepY + 2;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            int x = x0 + column * stepX, y = y0 + row * stepY;
            DrawTextAt(t, x, y);
            if (Framed(t))
                DrawFrame(t, POINT{x + offset.x, y + offset.y});
        }
}

} // namespace

COLORREF WatermarkInkColor(COLORREF color, const DocSettings& settings) {
    int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    if (settings.WM_Transparent) {
        // Halves each channel and lifts it toward white, e.g. 0 becomes 125 and 255 becomes 252.
        r = r / 2 + 125;
        g = g / 2 + 125;
        b = b / 2 + 125;
    }
    if (settings.SelectColor == kGrayscale)
        r = g = b = (30 * r + 59 * g + 11 * b) / 100;
    return RGB(r, g, b);
}

void DrawWatermarkText(const WatermarkPreview& preview, HDC dc, const DocSettings& settings) {
    int length = lstrlenW(preview.Text);
    if (length == 0)
        return;
    LOGFONTW log = preview.Font;
    // A negative height asks GDI for the character height rather than the cell height, whatever
    // sign the stored size has.
    log.lfHeight = -std::abs(static_cast<int>(log.lfHeight));
    HFONT font = CreateFontIndirectW(&log);
    if (!font)
        return;
    HGDIOBJ oldFont = SelectObject(dc, font);
    PlacedText t{dc, preview.Text, length, {}, static_cast<int>(log.lfEscapement), 0, {}, 0, 0, 0};
    GetTextExtentPoint32W(dc, preview.Text, length, &t.extent);
    // The sine and cosine tables take only 0..3599, so a negative escapement such as -450 becomes
    // 3150.
    t.angle = t.escapement < 0 ? t.escapement + 3600 : t.escapement;
    t.turn = TextTurn{static_cast<int>(t.extent.cx) / 2, static_cast<int>(t.extent.cy) / 2,
                      SinTenths(static_cast<uint32_t>(t.angle)) / 1000.0,
                      CosTenths(static_cast<uint32_t>(t.angle)) / 1000.0};
    t.colour = WatermarkInkColor(preview.Color, settings);
    t.frame = preview.Frame;
    // The square frame's pen width is the point size over 16, e.g. 3 for a 48-point font.
    t.squarePen = static_cast<int>(std::abs(static_cast<int>(preview.Font.lfHeight))) / 16;
    SetTextColor(dc, t.colour);
    SetBkMode(dc, TRANSPARENT);
    if (settings.WM_Repeat)
        DrawRepeated(preview, t);
    else
        DrawSingle(preview, t);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}
