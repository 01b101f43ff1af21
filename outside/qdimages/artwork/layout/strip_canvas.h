// A strip of 32 x 32 cells stacked vertically, drawn as an image over a mask: where a cell is
// drawn, the image holds the colour and the mask is black; elsewhere the image is black and
// the mask white, so that the mask (AND) and then the image (XOR) leave the background.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace layoutart {

inline constexpr int kCell = 32;

using artwork::Rgb;

inline constexpr Rgb kPaper = {255, 255, 255};
inline constexpr Rgb kEdge = {0, 0, 0};
inline constexpr Rgb kTile = {200, 208, 224};
inline constexpr Rgb kTileEdge = {96, 104, 128};
inline constexpr Rgb kPath = {0, 64, 224};
inline constexpr Rgb kStart = {224, 32, 32};
inline constexpr Rgb kBinding = {32, 48, 112};
inline constexpr Rgb kRuledOut = {160, 160, 160};

// A box by its inclusive corners.
struct Box {
    int left, top, right, bottom;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

class Strip {
public:
    explicit Strip(int cells);

    void Fill(int cell, Box box, Rgb colour);
    void Frame(int cell, Box box, Rgb colour);
    // A filled box with an outline.
    void Panel(int cell, Box box, Rgb fill, Rgb edge);
    void Line(int cell, int x0, int y0, int x1, int y1, Rgb colour);

    // Writes the image and the mask as 24-bit bottom-up .bmp files; false on failure.
    bool Save(const std::string& imagePath, const std::string& maskPath) const;

private:
    // The cell's canvas; null for a cell outside the strip.
    artwork::Canvas* Cell(int cell);
    bool Save(const std::string& path, artwork::Layer layer) const;

    std::vector<artwork::Canvas> cells_;
};

} // namespace layoutart
