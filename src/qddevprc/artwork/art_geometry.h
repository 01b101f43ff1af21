// Sizes, colours and the places of the printer's parts in QDDEVPRC's pictures. Every layer is
// drawn on the same 180 x 120 grid, so a part that several layers share (a tray front and its
// highlight, a finisher's tray and the highlight of that tray) sits at the same place in each.
// The pictures are white where they show nothing, because the layers are combined with AND.
#pragma once

#include "canvas_geometry.h"
#include "rgb.h"

#include <array>
#include <cstdint>

namespace printerart {

constexpr int kLayerWidth = 180, kLayerHeight = 120;
constexpr int kMemoryIconWidth = 38, kMemoryIconHeight = 22;
constexpr int kDiskIconWidth = 38, kDiskIconHeight = 17;

// The sixteen colours of every picture, in palette order.
enum Ink : uint8_t {
    White,
    Outline, // dark outlines
    Black,
    Shade,     // light grey body panels
    MidGrey,   // handles, vents, the greyed disk
    Highlight, // the chosen paper source or output tray
    Cyan,
    Magenta,
    Yellow,
    Display, // operation panel display
    Glass,   // scanner glass
    Board,   // memory module board
    Gold,    // memory module contacts
    Led,     // disk activity light
    Paper,   // paper edges on the trays
    Steel,   // frames of the stand
};

using artwork::Box;
using artwork::Point;
using artwork::Rgb;

constexpr std::array<Rgb, 16> kPalette{{
    {255, 255, 255},
    {48, 48, 56},
    {0, 0, 0},
    {228, 228, 232},
    {150, 150, 156},
    {255, 140, 0},
    {0, 170, 230},
    {220, 0, 130},
    {250, 220, 0},
    {40, 90, 190},
    {170, 205, 235},
    {30, 120, 60},
    {210, 170, 40},
    {40, 200, 60},
    {245, 245, 240},
    {110, 110, 120},
}};

// A tray plate seen from the front: it leaves a unit's side face at (faceX, y) and reaches
// `length` pixels outwards, to the left (finisher and output units) or to the right (the
// manual tray), rising a quarter of its length, `thickness` pixels thick, with a small lip
// at its tip.
struct SideTray {
    int faceX, y, length, thickness;
    bool toLeft;
};

// The printer body: engine, its paper trays and the in-body output tray.
constexpr Box kEngine{60, 30, 137, 89};
constexpr Box kFrontDoor{64, 40, 133, 58};
constexpr Box kTray1Front{64, 60, 133, 73};
constexpr Box kTray2Front{64, 75, 133, 88};
constexpr std::array<Point, 4> kBodyOutputTray{{{70, 25}, {126, 21}, {126, 29}, {70, 29}}};
constexpr Box kScanner{58, 6, 139, 19};
constexpr Box kScannerPillar{126, 19, 137, 30};
constexpr Box kBridge{54, 24, 70, 30};
constexpr SideTray kManualTray{136, 62, 22, 6, false};
constexpr Box kDuplexUnit{137, 32, 146, 58};

// Under the body: a stand or a paper cabinet.
constexpr Box kCabinet{58, 88, 139, 115};
constexpr Box kTray3Front{64, 90, 133, 102};
constexpr Box kTray4Front{64, 103, 133, 114};
constexpr Box kLargeCapacityFront{64, 90, 133, 114};

// Beside the body, to the left: the finisher, the output units on top of it and their trays.
constexpr Box kFinisher{14, 34, 55, 115};
constexpr Box kOutputUnit{18, 20, 55, 35};
constexpr Box kMailBinUnit{18, 0, 55, 21};
constexpr Box kTallMailBinUnit{18, 0, 55, 35};
constexpr SideTray kFinisherTopTray{14, 41, 10, 6, true};
constexpr SideTray kFinisherUpperTray{14, 53, 12, 7, true};
constexpr SideTray kFinisherLongTray{14, 65, 12, 7, true};
constexpr SideTray kFinisherMainTray{14, 77, 12, 7, true};
constexpr SideTray kFoldTray{14, 100, 10, 6, true};
constexpr SideTray kOutputUnitTray{18, 27, 12, 6, true};
constexpr std::array<SideTray, 4> kMailBins{{
    {18, 3, 10, 4, true},
    {18, 8, 10, 4, true},
    {18, 13, 10, 4, true},
    {18, 18, 10, 4, true},
}};

} // namespace printerart
