// The colours of the Quality and Cover Page pictures.
#pragma once

#include "picture_canvas.h"

namespace qualityart {

// Edge colour for panels, rings and lines; GreyOf turns it into 61.
inline constexpr Colour kOutline{60, 60, 72};
inline constexpr Colour kPaper{255, 255, 255};
inline constexpr Colour kTextGrey{128, 128, 140};
// Blue comes out as 85 in grey, and deep blue as 52.
inline constexpr Colour kBlue{30, 90, 200};
inline constexpr Colour kDeepBlue{20, 50, 150};
inline constexpr Colour kSky{120, 185, 240};
inline constexpr Colour kSun{255, 200, 0};
inline constexpr Colour kGreen{60, 170, 70};
inline constexpr Colour kRock{130, 112, 96};
inline constexpr Colour kMagenta{220, 0, 130};
inline constexpr Colour kCyan{0, 170, 230};
inline constexpr Colour kYellow{250, 220, 0};
// Red comes out as 94 in grey, and green as 126.
inline constexpr Colour kRed{220, 40, 40};
inline constexpr Colour kOrange{255, 140, 0};
inline constexpr Colour kGrid{200, 222, 246};
inline constexpr Colour kCoverStock{150, 200, 240};
inline constexpr Colour kFilm{205, 236, 250};
inline constexpr Colour kFilmEdge{70, 130, 200};

} // namespace qualityart
