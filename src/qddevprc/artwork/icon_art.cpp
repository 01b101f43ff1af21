// The option icons: a memory module with its size, and the hard disk.
#include "art_pictures.h"

#include "tiny_font.h"

namespace printerart {

void DrawMemoryIcon(Canvas& c, std::string_view label) {
    Box board{1, 1, kMemoryIconWidth - 1, 13};
    c.Panel(board, Board);
    for (int i = 0; i < 4; ++i)
        c.Fill({board.left + 3 + 9 * i, board.top + 2, board.left + 9 + 9 * i, board.top + 7},
               Black);
    for (int x = board.left + 2; x < board.right - 2; x += 2)
        c.Fill({x, board.bottom - 4, x + 1, board.bottom - 1}, Gold);
    c.Fill({17, board.bottom - 4, 20, board.bottom}, White);
    int width = int(label.size()) * artwork::kGlyphAdvance - 1;
    c.Text((kMemoryIconWidth - width) / 2, board.bottom + 1, label, Outline);
}

// A drive seen from the front and a little from above; the greyed one is drawn in light
// lines without its activity light.
void DrawDiskIcon(Canvas& c, bool greyed) {
    Ink line = greyed ? MidGrey : Outline;
    Ink side = greyed ? Shade : MidGrey;
    Box front{2, 5, 33, 16};
    c.Polygon({{6, 1}, {36, 1}, {32, 5}, {2, 5}}, Shade, line);
    c.Polygon({{32, 5}, {36, 1}, {36, 12}, {32, 15}}, side, line);
    c.Panel(front, greyed ? White : Shade, line);
    c.Line({front.left + 3, front.top + 4}, {front.left + 18, front.top + 4}, line);
    c.Line({front.left + 3, front.top + 6}, {front.left + 12, front.top + 6}, line);
    c.Fill({front.right - 6, front.bottom - 4, front.right - 3, front.bottom - 2},
           greyed ? Shade : Led);
}

} // namespace printerart
