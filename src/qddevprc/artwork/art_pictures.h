// The drawing of each of QDDEVPRC's pictures: one function per part of the printer, each
// drawing on a white canvas of its picture's size.
#pragma once

#include "art_canvas.h"

#include <string_view>

namespace printerart {

// The body and what goes under and beside it.
void DrawScannerBody(Canvas& c);
void DrawPrinterBody(Canvas& c);
void DrawDuplexUnit(Canvas& c);
void DrawStand(Canvas& c);
void DrawOneTrayCabinet(Canvas& c);
void DrawTwoTrayCabinet(Canvas& c);
void DrawLargeCapacityCabinet(Canvas& c);

// What a finisher has besides its frame, the bridge from the body and its main tray.
enum class MailBin { None, OnOutputUnit, Tall };
struct FinisherParts {
    const SideTray* stacker = &kFinisherMainTray;
    bool upperTray = false;
    bool topTray = false;
    bool outputUnit = false;
    MailBin mailBin = MailBin::None;
    bool saddle = false;
};
void DrawFinisher(Canvas& c, const FinisherParts& parts);
// The additional output unit alone, on top of where the finisher stands.
void DrawOutputUnit(Canvas& c);

// A paper drawer's front: its face, a grip in the middle and a paper-level gauge.
void DrawerFront(Canvas& c, Box front, Ink face);

// A chosen paper source or output tray, coloured, in the place its unit draws it.
void HighlightFront(Canvas& c, Box front);
void HighlightTray(Canvas& c, const SideTray& tray);
void HighlightBodyOutputTray(Canvas& c);

void DrawMemoryIcon(Canvas& c, std::string_view label);
void DrawDiskIcon(Canvas& c, bool greyed);

} // namespace printerart
