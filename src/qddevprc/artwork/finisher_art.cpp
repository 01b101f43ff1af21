// The finishers beside the body and the output units on top of them.
#include "art_pictures.h"

namespace printerart {
namespace {

// The transport unit that carries the sheets from the body's exit into the finisher.
void DrawBridge(Canvas& c) {
    c.Panel(kBridge, Shade);
    c.Line({kBridge.left + 2, kBridge.top + 3}, {kBridge.right - 3, kBridge.top + 3}, MidGrey);
}

void DrawFrame(Canvas& c) {
    c.Panel(kFinisher, Shade);
    c.Frame({kFinisher.left + 5, kFinisher.top + 10, kFinisher.right - 5, kFinisher.top + 60},
            MidGrey);
    c.Fill({kFinisher.right - 9, kFinisher.top + 4, kFinisher.right - 6, kFinisher.top + 6}, Led);
    c.Fill({kFinisher.left + 3, kFinisher.bottom, kFinisher.left + 8, kFinisher.bottom + 3}, Black);
    c.Fill({kFinisher.right - 8, kFinisher.bottom, kFinisher.right - 3, kFinisher.bottom + 3},
           Black);
}

// The saddle unit at the foot of the finisher: its door shows a folded booklet, and the
// booklets leave it on the fold tray.
void DrawSaddleUnit(Canvas& c) {
    Box door{kFinisher.left + 5, kFinisher.top + 62, kFinisher.right - 5, kFinisher.bottom - 4};
    c.Panel(door, White);
    int middle = (door.left + door.right) / 2;
    c.Line({middle - 8, door.bottom - 4}, {middle, door.top + 4}, Outline);
    c.Line({middle, door.top + 4}, {middle + 8, door.bottom - 4}, Outline);
    c.Tray(kFoldTray, White);
}

void DrawMailBin(Canvas& c, Box unit) {
    c.Panel(unit, Shade);
    for (const SideTray& bin : kMailBins) {
        c.Tray(bin, White);
        c.Line({unit.left + 3, bin.y + 1}, {unit.right - 4, bin.y + 1}, MidGrey);
    }
}

} // namespace

void DrawOutputUnit(Canvas& c) {
    c.Panel(kOutputUnit, Shade);
    c.Tray(kOutputUnitTray, White);
    c.Line({kOutputUnit.left + 3, kOutputUnitTray.y + 1},
           {kOutputUnit.right - 4, kOutputUnitTray.y + 1}, MidGrey);
}

void DrawFinisher(Canvas& c, const FinisherParts& parts) {
    DrawBridge(c);
    DrawFrame(c);
    c.Tray(*parts.stacker, White);
    if (parts.upperTray)
        c.Tray(kFinisherUpperTray, White);
    if (parts.topTray)
        c.Tray(kFinisherTopTray, White);
    if (parts.outputUnit)
        DrawOutputUnit(c);
    if (parts.mailBin == MailBin::OnOutputUnit)
        DrawMailBin(c, kMailBinUnit);
    else if (parts.mailBin == MailBin::Tall)
        DrawMailBin(c, kTallMailBinUnit);
    if (parts.saddle)
        DrawSaddleUnit(c);
}

} // namespace printerart
