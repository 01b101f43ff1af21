// A small true-colour drawing surface for the pictures of the Quality and Cover Page pages:
// boxes, lines, discs and peaks, written out as the pair the pages draw, a picture on black
// and its mask (black wherever the picture has ink, white elsewhere), in colour or in grey.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qualityart {

struct Colour {
    uint8_t r, g, b;
};

// Left, top, right, bottom; right and bottom are outside.
struct Box {
    int left, top, right, bottom;
};

class Canvas {
public:
    Canvas(int width, int height);

    void Fill(Box box, Colour colour);
    void Frame(Box box, Colour colour);
    // A filled box with a one-pixel outline.
    void Sheet(Box box, Colour fill, Colour outline);
    void Line(int x0, int y0, int x1, int y1, Colour colour);
    void Disc(int cx, int cy, int radius, Colour colour);
    void Ring(int cx, int cy, int radius, Colour colour);
    // A peak whose tip is at (x, y) and whose flanks fall one pixel down for every `slope`
    // pixels outwards, down to the bottom row (outside).
    void Peak(int x, int y, int bottom, int slope, Colour colour);

    // Writes a 24-bit bottom-up .bmp of the picture on black (its grey form when `grey`), or of
    // the mask; false when the file cannot be written.
    bool SavePicture(const std::string& path, bool grey) const;
    bool SaveMask(const std::string& path) const;

private:
    void Put(int x, int y, Colour colour);
    bool Save(const std::string& path, bool mask, bool grey) const;

    int width_, height_;
    std::vector<Colour> pixels_;
    std::vector<bool> inked_;
};

// The grey of a colour as a grey-scale print renders it.
Colour GreyOf(Colour colour);

} // namespace qualityart
