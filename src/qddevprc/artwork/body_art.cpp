// The printer body (with or without its scanner unit), the duplex unit and what the body
// stands on.
#include "art_pictures.h"

namespace printerart {
namespace {

// Casters: two black feet, 5 pixels wide and 3 high, hanging below base.bottom and inset 3 pixels
// from each side. The stand and every cabinet use it.
void Casters(Canvas& c, Box base) {
    c.Fill({base.left + 3, base.bottom, base.left + 8, base.bottom + 3}, Black);
    c.Fill({base.right - 8, base.bottom, base.right - 3, base.bottom + 3}, Black);
}

// The four toner colours shown through the front door's window.
void TonerWindow(Canvas& c, int x, int y) {
    // Each swatch is 4 pixels wide, placed on a 5-pixel pitch, so there are gaps between them. The
    // four swatches run from x to x+19, and the frame starts 2 pixels before the first and ends 2
    // past the last.
    const Ink toners[] = {Cyan, Magenta, Yellow, Black};
    for (int i = 0; i < 4; ++i)
        c.Fill({x + 5 * i, y, x + 5 * i + 4, y + 5}, toners[i]);
    c.Frame({x - 2, y - 2, x + 21, y + 7}, Outline);
}

void OperationPanel(Canvas& c, Box panel) {
    c.Panel(panel, Shade);
    c.Panel({panel.left + 2, panel.top + 1, panel.left + 12, panel.bottom - 1}, Display);
    // Buttons sit on a 4-pixel pitch starting 14 pixels in, and one is drawn only while x+2 <
    // right. For the scanner panel (108..137) they fall at 122, 126, 130 and 134. For the printer
    // panel (106..133) they fall only at 120, 124 and 128, since x=132 gives 134 ≥ 133.
    for (int x = panel.left + 14; x + 2 < panel.right; x += 4)
        c.Fill({x, panel.top + 2, x + 2, panel.top + 4}, Outline);
    c.Fill({panel.right - 4, panel.bottom - 3, panel.right - 2, panel.bottom - 1}, Led);
}

// The engine with its front door, trays 1 and 2, the manual tray and the output tray on top.
void DrawEngine(Canvas& c) {
    // The engine is painted first because every later part paints over it. The seam line at the
    // door's right edge is drawn before the door panel.
    c.Panel(kEngine, Shade);
    c.Line({kFrontDoor.right, kEngine.top + 1}, {kFrontDoor.right, kEngine.bottom - 2}, MidGrey);
    c.Panel(kFrontDoor, White);
    c.Panel({80, 52, 98, 56}, MidGrey);
    c.Text(kFrontDoor.left + 4, kFrontDoor.top + 3, "T610", Outline);
    TonerWindow(c, 106, 45);
    DrawerFront(c, kTray1Front, White);
    DrawerFront(c, kTray2Front, White);
    c.Tray(kManualTray, White);
    // The sheet on the manual tray is a line rising 6 pixels, from y+1 at the tray face to y-5
    // near its far end.
    c.Line({kManualTray.faceX + 4, kManualTray.y + 1},
           {kManualTray.faceX + kManualTray.length - 2, kManualTray.y - 5}, Paper);
    c.Polygon({kBodyOutputTray.begin(), kBodyOutputTray.end()}, White);
    c.Line({74, 26}, {122, 23}, MidGrey);
}

} // namespace

// Draws the engine, then the pillar and scanner on top of it. The scanner gets a white lid in its
// top 4 rows and a glass strip just below, and its operation panel sits high, at y 11.
void DrawScannerBody(Canvas& c) {
    DrawEngine(c);
    c.Panel(kScannerPillar, Shade);
    c.Panel(kScanner, Shade);
    c.Panel({kScanner.left, kScanner.top, kScanner.right, kScanner.top + 4}, White);
    c.Fill({kScanner.left + 4, kScanner.top + 5, kScanner.left + 44, kScanner.top + 6}, Glass);
    OperationPanel(c, {108, 11, 137, 18});
}

// Without a scanner, a one-row white strip runs along the engine's top edge and the operation
// panel sits lower, at y 32.
void DrawPrinterBody(Canvas& c) {
    DrawEngine(c);
    c.Fill({kEngine.left + 1, kEngine.top + 1, kEngine.right - 1, kEngine.top + 2}, White);
    OperationPanel(c, {106, 32, 133, 39});
}

void DrawDuplexUnit(Canvas& c) {
    c.Panel(kDuplexUnit, Shade);
    // Ridges are drawn every 3 rows and stop above the bottom 8 rows, which leaves room for the
    // white handle strip at bottom-6..bottom-3.
    for (int y = kDuplexUnit.top + 4; y < kDuplexUnit.bottom - 8; y += 3)
        c.Line({kDuplexUnit.left + 2, y}, {kDuplexUnit.right - 3, y}, MidGrey);
    c.Panel({kDuplexUnit.left + 2, kDuplexUnit.bottom - 6, kDuplexUnit.right - 2,
             kDuplexUnit.bottom - 3},
            White);
}

void DrawStand(Canvas& c) {
    // The top slab is 5 rows high. Both steel legs start one row inside it (top.bottom - 1) so
    // they join without a gap, and a steel foot bar fills the bottom 5 rows.
    Box top{kCabinet.left, kCabinet.top, kCabinet.right, kCabinet.top + 5};
    c.Panel(top, Shade);
    c.Panel({kCabinet.left + 2, top.bottom - 1, kCabinet.left + 8, kCabinet.bottom}, Steel);
    c.Panel({kCabinet.right - 8, top.bottom - 1, kCabinet.right - 2, kCabinet.bottom}, Steel);
    c.Panel({kCabinet.left + 2, kCabinet.bottom - 5, kCabinet.right - 2, kCabinet.bottom}, Steel);
    Casters(c, kCabinet);
}

void DrawOneTrayCabinet(Canvas& c) {
    c.Panel(kCabinet, Shade);
    DrawerFront(c, kTray3Front, White);
    // The one-tray cabinet leaves the tray 4 slot as a bare grey outline.
    c.Frame(kTray4Front, MidGrey);
    Casters(c, kCabinet);
}

void DrawTwoTrayCabinet(Canvas& c) {
    c.Panel(kCabinet, Shade);
    DrawerFront(c, kTray3Front, White);
    DrawerFront(c, kTray4Front, White);
    Casters(c, kCabinet);
}

void DrawLargeCapacityCabinet(Canvas& c) {
    c.Panel(kCabinet, Shade);
    DrawerFront(c, kLargeCapacityFront, White);
    Box window{kLargeCapacityFront.left + 6, kLargeCapacityFront.top + 4,
               kLargeCapacityFront.left + 20, kLargeCapacityFront.bottom - 4};
    c.Panel(window, Glass);
    // Paper lines run every 2 rows from 6 rows below the window's top and stop one row above its
    // bottom.
    for (int y = window.top + 6; y < window.bottom - 1; y += 2)
        c.Line({window.left + 1, y}, {window.right - 2, y}, Paper);
    Casters(c, kCabinet);
}

} // namespace printerart
