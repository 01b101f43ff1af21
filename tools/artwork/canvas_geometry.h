// The points and boxes that the canvas draws, in whole pixels.
#pragma once

namespace artwork {

struct Point {
    int x, y;
};

// Left, top, right, bottom; right and bottom are outside.
struct Box {
    int left, top, right, bottom;
};

} // namespace artwork
