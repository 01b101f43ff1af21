// Paper drawers and the highlighted trays. A highlight repeats its tray's outline with a
// coloured face, so that, combined with AND over the unit that has the tray, only the face
// changes colour.
#include "art_pictures.h"

namespace printerart {

void DrawerFront(Canvas& c, Box front, Ink face) {
    c.Panel(front, face);
    int middle = (front.left + front.right) / 2;
    int grip = (front.top + front.bottom) / 2;
    c.Panel({middle - 10, grip - 2, middle + 10, grip + 2}, MidGrey);
    for (int i = 0; i < 4; ++i)
        c.Fill({front.right - 12 + 2 * i, front.bottom - 5 - i, front.right - 11 + 2 * i,
                front.bottom - 3},
               Outline);
}

void HighlightFront(Canvas& c, Box front) {
    DrawerFront(c, front, Highlight);
}

void HighlightTray(Canvas& c, const SideTray& tray) {
    c.Tray(tray, Highlight);
}

void HighlightBodyOutputTray(Canvas& c) {
    c.Polygon({kBodyOutputTray.begin(), kBodyOutputTray.end()}, Highlight);
}

} // namespace printerart
