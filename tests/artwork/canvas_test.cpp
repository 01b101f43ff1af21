/*
 * Tests the artwork canvas by drawing into small canvases and comparing what each layer reports
 * for each pixel. InkOf renders the mask layer as text, so box, line and text drawing can be
 * checked as pictures, including clipping at the edges and the spacing of glyphs.
 */
#include "canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using artwork::Canvas;
using artwork::Layer;
using artwork::Rgb;

constexpr Rgb kGrey{128, 128, 128}, kPaint{255, 0, 0};

// The canvas as rows of '#' (inked) and '.' (not).
std::string InkOf(const Canvas& canvas) {
    std::string rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x)
            rows += canvas.At(Layer::Mask, x, y) == artwork::kBlack ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

TEST(CanvasTest, LayersShowTheInkedColoursOnTheBackgroundOnBlackAndAsAMask) {
    Canvas canvas(3, 1, kGrey);
    canvas.Put(0, 0, kPaint);
    canvas.Put(1, 0, kPaint);
    // Pixel 1 is painted and then erased, so it must read as never inked; pixel 2 is never
    // touched.
    canvas.Erase(1, 0);
    struct Case {
        Layer layer;
        Rgb inked, erased, untouched;
    } cases[] = {
        {Layer::Drawn, kPaint, kGrey, kGrey},
        {Layer::Image, kPaint, artwork::kBlack, artwork::kBlack},
        {Layer::Mask, artwork::kBlack, artwork::kWhite, artwork::kWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canvas.At(c.layer, 0, 0), c.inked);
        EXPECT_EQ(canvas.At(c.layer, 1, 0), c.erased);
        EXPECT_EQ(canvas.At(c.layer, 2, 0), c.untouched);
    }
}

TEST(CanvasTest, BoxesLeaveTheirRightAndBottomEdgesOutAndClipAtTheCanvas) {
    Canvas canvas(5, 5, artwork::kWhite);
    // Frame {1,1,4,4} covers columns and rows 1 to 3; Fill {3,3,9,9} is clipped to columns and
    // rows 3 and 4; the Put at x = -1 lies off the canvas and draws nothing.
    canvas.Frame({1, 1, 4, 4}, kPaint);
    canvas.Fill({3, 3, 9, 9}, kPaint);
    canvas.Put(-1, 2, kPaint);
    EXPECT_EQ(InkOf(canvas), ".....\n"
                             ".###.\n"
                             ".#.#.\n"
                             ".####\n"
                             "...##\n");
}

TEST(CanvasTest, LinesIncludeBothEnds) {
    Canvas canvas(5, 3, artwork::kWhite);
    // The line is drawn from the far corner back to the origin, so the reverse direction is
    // checked too; both (4,2) and (0,0) end up inked.
    canvas.Line({4, 2}, {0, 0}, kPaint);
    EXPECT_EQ(InkOf(canvas), "##...\n"
                             "..##.\n"
                             "....#\n");
}

TEST(CanvasTest, TextSetsGlyphsSixDotsApartAndSkipsCharactersWithoutAGlyph) {
    Canvas canvas(18, 7, artwork::kWhite);
    // '?' has no glyph, yet the 7 starts at column 12, so every character, drawn or not, moves the
    // position on by six.
    canvas.Text(0, 0, "1?7", kPaint);
    EXPECT_EQ(InkOf(canvas), "..#.........#####.\n"
                             ".##.............#.\n"
                             "..#............#..\n"
                             "..#...........#...\n"
                             "..#..........#....\n"
                             "..#..........#....\n"
                             ".###.........#....\n");
}

} // namespace
