/*
 * Draws filled polygons and tray plates on the shared canvas by scanline. For each row between the
 * lowest and highest corner, Crossings finds where the edges cut the row's centre line, and the
 * pixels between each pair of crossings are filled. The edges are stroked afterwards so the
 * outline lies over the fill. Tray turns a SideTray into a four-corner plate plus a lip, and Save
 * writes the drawn layer in the sixteen-ink palette.
 */
#include "art_canvas.h"

#include <algorithm>

namespace printerart {
namespace {

// The x positions where the polygon's edges cross the horizontal line through pixel centres
// of row y, in increasing order.
std::vector<double> Crossings(const std::vector<Point>& corners, int y) {
    std::vector<double> xs;
    double cy = y + 0.5;
    for (size_t i = 0; i < corners.size(); ++i) {
        Point a = corners[i], b = corners[(i + 1) % corners.size()];
        // An edge counts only when its ends lie on opposite sides of cy. Horizontal edges are
        // skipped, each shared vertex is counted once, and the division below never divides by
        // zero.
        if ((a.y <= cy) == (b.y <= cy))
            continue;
        xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

} // namespace

std::vector<Point> TrayCorners(const SideTray& tray) {
    int direction = tray.toLeft ? -1 : 1;
    int tipX = tray.faceX + direction * tray.length;
    // For kManualTray {136, 62, 22, 6, right}: tip x 158 and rise 5, giving corners (136, 62),
    // (158, 57), (158, 62), (136, 67).
    int rise = std::max(1, tray.length / 4);
    return {{tray.faceX, tray.y},
            {tipX, tray.y - rise},
            {tipX, tray.y - rise + tray.thickness - 1},
            {tray.faceX, tray.y + tray.thickness - 1}};
}

Canvas::Canvas(int width, int height) : canvas_(width, height, kPalette[White]) {}

void Canvas::Polygon(const std::vector<Point>& corners, Ink fill, Ink line) {
    auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                           [](Point a, Point b) { return a.y < b.y; });
    for (int y = low->y; y <= high->y; ++y) {
        std::vector<double> xs = Crossings(corners, y);
        // Pixels are filled from the rounded left crossing while the pixel centre stays left of
        // the right crossing.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(xs[i] + 0.5); x + 0.5 < xs[i + 1]; ++x)
                canvas_.Put(x, y, kPalette[fill]);
    }
    for (size_t i = 0; i < corners.size(); ++i)
        Line(corners[i], corners[(i + 1) % corners.size()], line);
}

void Canvas::Tray(const SideTray& tray, Ink fill, Ink line) {
    std::vector<Point> corners = TrayCorners(tray);
    Polygon(corners, fill, line);
    Point tip = corners[1];
    // The lip is a short vertical line rising two pixels above the tip.
    Line({tip.x, tip.y - 2}, tip, line);
}

bool Canvas::Save(const std::string& path) const {
    return artwork::SavePaletted(
        path, {canvas_.Width(), canvas_.Height()}, {kPalette.begin(), kPalette.end()},
        [this](int x, int y) { return canvas_.At(artwork::Layer::Drawn, x, y); });
}

} // namespace printerart
