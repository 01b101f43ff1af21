// The page-setting preview's marks on the page: binding edge, punch holes, staples, the
// two-sided badge and the overlay badge.
#include "artwork.h"

namespace previewart {
namespace {

constexpr Colour kBinding{80, 170, 90};
constexpr Colour kHole{50, 50, 60};
constexpr Colour kStaple{120, 120, 135};
constexpr Colour kBadge{60, 110, 200};
constexpr Colour kGold{235, 190, 60};

// Page sides inside the 1-pixel inset: the long side 130, the short side 94.
constexpr int kLong = 130, kShort = 94;
// kBar is the thickness of the binding bars; kStrip is the thickness of the strips that holes and
// staples are spread along.
constexpr int kBar = 3, kStrip = 8;

std::function<void(Picture&)> Bar(int width, int height) {
    return [=](Picture& p) {
        p.Box({0, 0, double(width), double(height)}, kBinding);
        // Darker stripes fall every 4 pixels along the longer side, so they cross the bar at right
        // angles.
        for (int i = 0; i < std::max(width, height); i += 4) {
            bool across = width > height;
            p.Box(across ? Rect{double(i), 0, i + 1.0, double(height)}
                         : Rect{0, double(i), double(width), i + 1.0},
                  Darker(kBinding, 0.3));
        }
    };
}

// `count` things spread along the middle of a strip, `each` draws one at a centre.
std::function<void(Picture&)> Along(int width, int height, int count,
                                    std::function<void(Picture&, Point, bool)> each) {
    return [=](Picture& p) {
        bool across = width > height;
        double length = across ? width : height;
        // The items are packed toward the middle rather than spread over the whole length: for a
        // length of 130 and 3 items, spacing is 130 / 4 / 1.5 ≈ 21.7, the first item falls at 65 −
        // 21.7 ≈ 43.3, and the centres are about 43.3, 65 and 86.7.
        double spacing = length / (count + 1) / 1.5;
        double first = length / 2 - spacing * (count - 1) / 2;
        for (int i = 0; i < count; ++i) {
            double along = first + spacing * i;
            each(p, across ? Point{along, height / 2.0} : Point{width / 2.0, along}, across);
        }
    };
}

// A disc is the same in either direction, so the direction flag is ignored.
void Hole(Picture& p, Point centre, bool) {
    p.Disc(centre, 2.5, kHole);
}

void StapleAt(Picture& p, Point centre, bool across) {
    // Each staple is a 10 x 2 box laid along the strip.
    Rect r = across ? Rect{centre.x - 5, centre.y - 1, centre.x + 5, centre.y + 1}
                    : Rect{centre.x - 1, centre.y - 5, centre.x + 1, centre.y + 5};
    p.Box(r, kStaple);
}

Art Punch(int image, int width, int height, int holes) {
    // The mask takes the next id, so each Punch, Staples, CornerStaple or Duplex uses two ids.
    return MaskedArt(image, image + 1, width, height, Along(width, height, holes, Hole));
}

Art Staples(int image, int width, int height) {
    return MaskedArt(image, image + 1, width, height, Along(width, height, 2, StapleAt));
}

// One staple across a corner, rising to the right (`rising`) or falling.
Art CornerStaple(int image, bool rising) {
    // One 2.5-pixel stroke runs diagonally across a 12 x 12 picture.
    return MaskedArt(image, image + 1, 12, 12, [=](Picture& p) {
        if (rising)
            p.Stroke({2, 10}, {10, 2}, 2.5, kStaple);
        else
            p.Stroke({2, 2}, {10, 10}, 2.5, kStaple);
    });
}

// The two-sided badge: two sheets, the back one offset toward the edge they turn on.
Art Duplex(int image, double dx, double dy) {
    return MaskedArt(image, image + 1, 18, 18, [=](Picture& p) {
        Rect front{4, 4, 14, 14};
        // The back sheet is drawn first so the front sheet covers all but the offset edge.
        p.Box(front.Moved(dx, dy), Darker(kBadge, 0.3));
        p.Box(front, kBadge);
        // The digit is drawn at scale 1, starting 3 pixels right and 2 down from the front sheet's
        // corner.
        p.Digits(7, 6, "2", kWhite, 1);
    });
}

std::function<void(Picture&)> OverlayBadge(int width, int height) {
    return [=](Picture& p) {
        Point centre{width / 2.0, height / 2.0};
        // On a 36-pixel badge the outer disc has radius 17 and the inner one 15, leaving a darker
        // rim 2 pixels wide.
        p.Disc(centre, width / 2.0 - 1, Darker(kGold, 0.4));
        p.Disc(centre, width / 2.0 - 3, kGold);
    };
}

} // namespace

std::vector<Art> MarkArt() {
    // Some ids carry identical drawings (331 and 332, 445 and 447, 459 and 461), each written
    // under its own id.
    return {
        PlainArt(327, kLong, kBar, Bar(kLong, kBar)),
        PlainArt(328, kBar, kLong, Bar(kBar, kLong)),
        PlainArt(329, kShort, kBar, Bar(kShort, kBar)),
        PlainArt(330, kBar, kShort, Bar(kBar, kShort)),
        AndArt(331, 36, 36, OverlayBadge(36, 36)),
        AndArt(332, 36, 36, OverlayBadge(36, 36)),
        Punch(421, kLong, kStrip, 2),
        Punch(423, kStrip, kLong, 2),
        Punch(425, kLong, kStrip, 3),
        Punch(427, kStrip, kLong, 3),
        Punch(429, kLong, kStrip, 4),
        Punch(431, kStrip, kLong, 4),
        Punch(433, kShort, kStrip, 2),
        Punch(435, kStrip, kShort, 2),
        Punch(437, kShort, kStrip, 3),
        Punch(439, kStrip, kShort, 3),
        Punch(441, kShort, kStrip, 4),
        Punch(443, kStrip, kShort, 4),
        CornerStaple(445, true),
        CornerStaple(447, true),
        Staples(449, kStrip, kLong),
        CornerStaple(451, false),
        CornerStaple(453, false),
        Staples(455, kStrip, kLong),
        Staples(457, kLong, kStrip),
        Staples(459, kStrip, kShort),
        Staples(461, kStrip, kShort),
        Staples(463, kShort, kStrip),
        Duplex(465, -3, 3),
        Duplex(467, 3, 3),
        Duplex(471, 3, -3),
        Duplex(473, -3, 3),
        Duplex(475, 3, 3),
        Duplex(479, 3, -3),
    };
}

} // namespace previewart
