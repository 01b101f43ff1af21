/*
 * Keeps each glyph as seven five-character rows of '#' and '.', finds the glyph of a character and
 * walks a text's inked dots. The advance is one column wider than a glyph, so neighbouring glyphs
 * are one blank column apart.
 */
#include "tiny_font.h"

namespace artwork {
namespace {

// Indexed by the digit's value, c - '0'.
constexpr Glyph kDigits[10] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

constexpr Glyph kB = {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
constexpr Glyph kM = {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};
constexpr Glyph kP = {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
constexpr Glyph kT = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};

} // namespace

// Only digits and the four upper-case letters have glyphs; 'b' or a space gives null.
const Glyph* GlyphOf(char c) {
    if (c >= '0' && c <= '9')
        return &kDigits[c - '0'];
    switch (c) {
    case 'B':
        return &kB;
    case 'M':
        return &kM;
    case 'P':
        return &kP;
    case 'T':
        return &kT;
    default:
        return nullptr;
    }
}

void ForEachDot(std::string_view text, const std::function<void(int x, int y)>& dot) {
    int left = 0;
    for (char c : text) {
        if (const Glyph* glyph = GlyphOf(c))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if ((*glyph)[row][col] == '#')
                        dot(left + col, row);
        // The advance is taken for every character, glyph or not: in "1 2" the '2' starts at x 12.
        left += kGlyphAdvance;
    }
}

} // namespace artwork
