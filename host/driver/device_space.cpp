/*
 * Turns the device's GDIINFO into the PostScript matrices and imageable size the header describes,
 * each written as numbers joined by spaces. The scales are 72 points over the pixels per inch, so
 * at 600 dpi one pixel is 0.12 points. Orientation comes from the DEVMODE, and an empty DEVMODE
 * counts as portrait.
 */
#include "device_space.h"

#include <cstdio>
#include <initializer_list>

namespace qdhost {
namespace {

bool Landscape(const HostDevice& device) {
    return !device.devmode.empty() &&
           device.devmode.publicPart()->dmOrientation == DMORIENT_LANDSCAPE;
}

std::string Numbers(std::initializer_list<double> values) {
    std::string text;
    for (double value : values) {
        char number[32];
        // Adding 0.0 turns a negative zero into a positive one, so a zero entry is always written
        // as 0; %.6g keeps six significant digits.
        std::snprintf(number, sizeof number, "%.6g", value + 0.0); // no "-0"
        text += (text.empty() ? "" : " ") + std::string(number);
    }
    return text;
}

std::string Matrix(std::initializer_list<double> values) {
    return "[" + Numbers(values) + "]";
}

// Points per device pixel across and down the page.
double PointsX(const GDIINFO& info) {
    return 72.0 / info.ulLogPixelsX;
}

double PointsY(const GDIINFO& info) {
    return 72.0 / info.ulLogPixelsY;
}

} // namespace

std::string DeviceMatrix(const HostDevice& device) {
    const GDIINFO& info = device.gdiInfo;
    double sx = PointsX(info), sy = PointsY(info);
    // [a b c d e f] maps (x, y) to (a·x + c·y + e, b·x + d·y + f), so here device x runs up the
    // sheet and device y runs across it to the right, from an origin at the two offsets turned
    // into points.
    if (Landscape(device))
        return Matrix({0, sx, sy, 0, info.ptlPhysOffset.y * sy, info.ptlPhysOffset.x * sx});
    // Portrait at 600 dpi, with a 7016-pixel-high sheet and 100-pixel offsets: pixel (0, 0) goes
    // to (12, 6916 × 0.12 = 829.92) points, and each pixel down lowers y by 0.12.
    return Matrix({sx, 0, 0, -sy, info.ptlPhysOffset.x * sx,
                   (info.szlPhysSize.cy - info.ptlPhysOffset.y) * sy});
}

std::string PageMatrix(const HostDevice& device) {
    const GDIINFO& info = device.gdiInfo;
    return Matrix({1 / PointsX(info), 0, 0, -1 / PointsY(info),
                   -static_cast<double>(info.ptlPhysOffset.x),
                   static_cast<double>(info.szlPhysSize.cy - info.ptlPhysOffset.y)});
}

std::string ImageableExtent(const HostDevice& device) {
    const GDIINFO& info = device.gdiInfo;
    // The margin on each side is taken to be the physical offset, so twice it comes off the sheet.
    // For example, 4960 pixels across with a 100-pixel offset at 600 dpi gives 4760 × 0.12 = 571.2
    // points.
    double across = (info.szlPhysSize.cx - 2 * info.ptlPhysOffset.x) * PointsX(info);
    double down = (info.szlPhysSize.cy - 2 * info.ptlPhysOffset.y) * PointsY(info);
    return Landscape(device) ? Numbers({down, across}) : Numbers({across, down});
}

} // namespace qdhost
