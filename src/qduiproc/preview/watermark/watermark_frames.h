// The frames around a watermark's text: an ellipse or a rectangle about the text's middle,
// turned with the text.
#pragma once

#include <windows.h>

// How a watermark's text lies: its half extents and the sine and cosine of its angle.
struct TextTurn {
    int halfWidth;
    int halfHeight;
    double sine;
    double cosine;
};

// An ellipse a little wider and taller than the text, drawn as 361 points with a pen 10
// units wide.
void DrawCircleFrame(HDC dc, POINT centre, const TextTurn& turn, COLORREF colour);
// A rectangle a little wider and taller than the text with a pen of the given width; at the
// angles (tenths of a degree) that lie on an axis its corners are squared up.
void DrawSquareFrame(HDC dc, POINT centre, const TextTurn& turn, int angle, COLORREF colour,
                     int penWidth);
