// The drawing surface of the build-time picture generators: a true-colour picture in which
// every drawn pixel is also marked as inked, with boxes, lines and short texts. A canvas is
// saved as drawn, or as the image and mask pair that the pages draw over their background:
// the image holds the inked colours on black, the mask is black where ink is and white
// elsewhere.
#pragma once

#include "bmp_file.h"
#include "canvas_geometry.h"
#include "rgb.h"

#include <string>
#include <string_view>
#include <vector>

namespace artwork {

// What of a canvas a file shows.
enum class Layer {
    Drawn, // the colours as drawn, the background where nothing is
    Image, // the inked colours, black elsewhere
    Mask,  // black where inked, white elsewhere
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Inks one pixel; pixels outside the canvas are ignored.
    void Put(int x, int y, Rgb colour);
    // Returns one pixel to the background and takes its ink away.
    void Erase(int x, int y);
    void Fill(Box box, Rgb colour);
    void Frame(Box box, Rgb colour);
    // A filled box with a one-pixel outline.
    void Panel(Box box, Rgb fill, Rgb line);
    // A straight line including both ends.
    void Line(Point from, Point to, Rgb colour);
    // Text in the small capitals of tiny_font.h, its top-left corner at (x, y).
    void Text(int x, int y, std::string_view text, Rgb colour);
    // Maps the colour of every pixel, inked or not, through `change`.
    void Recolour(Rgb (*change)(Rgb));

    // The pixel (x, y) of the layer.
    Rgb At(Layer layer, int x, int y) const;
    // Writes the layer as a 24-bit file; false when it cannot be written.
    bool SaveTrueColour(const std::string& path, Layer layer,
                        uint32_t pixelsPerMetre = kPixelsPerMetreAt72Dpi) const;

private:
    size_t IndexOf(int x, int y) const { return size_t(y) * width_ + x; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_, height_;
    Rgb background_;
    std::vector<Rgb> colours_;
    std::vector<bool> inked_;
};

} // namespace artwork
