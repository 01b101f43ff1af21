/*
 * Builds Art records for the picture catalogue and holds the scenes that several groups draw.
 * MaskedArt keeps a mask id, while PlainArt and AndArt store mask 0. InGrey wraps a draw routine
 * so the greying runs after all of it. DrawExposureScene paints a folded sheet and then picks a
 * scene by exposure number. Most scenes scale their parts from a unit of one sixteenth of the box
 * height; the drawing scene scales from the width and from height / 60 instead.
 */
#include "artwork.h"

#include <cmath>

namespace previewart {
namespace {

constexpr Colour kInk{40, 40, 48};
constexpr Colour kPaperEdge{120, 120, 128};
constexpr Colour kSky{110, 170, 235};
constexpr Colour kHill{70, 150, 70};
constexpr Colour kSun{250, 200, 40};
constexpr Colour kRed{220, 60, 50};
constexpr Colour kBlue{50, 90, 200};
constexpr Colour kTitleBar{40, 80, 160};

// Grey text lines across the box, `gap` pixels apart.
void TextLines(Picture& p, Rect box, double gap, double height) {
    // A line is drawn only if it fits above the bottom: with top 0, bottom 10, gap 3 and height 2,
    // lines start at 0, 3 and 6, and the one at 9 would end at 11, so it is skipped.
    for (double y = box.top; y + height <= box.bottom; y += gap)
        p.Box({box.left, y, box.right, y + height}, Paler(kInk, 0.45));
}

void DocumentScene(Picture& p, Rect box) {
    double unit = box.Height() / 16;
    p.Box({box.left, box.top, box.left + box.Width() * 0.6, box.top + unit * 1.5}, kInk);
    TextLines(p, {box.left, box.top + unit * 3, box.right, box.bottom}, unit * 1.4, unit * 0.6);
}

void PhotoScene(Picture& p, Rect box) {
    p.Box(box, kSky);
    p.Disc({box.right - box.Width() * 0.28, box.top + box.Height() * 0.28}, box.Width() * 0.12,
           kSun);
    // Both hills stand on the bottom edge; the darker one is drawn first so the second overlaps
    // it.
    double base = box.bottom;
    p.Polygon({{box.left, base},
               {box.left + box.Width() * 0.35, box.top + box.Height() * 0.45},
               {box.left + box.Width() * 0.7, base}},
              Darker(kHill, 0.2));
    p.Polygon({{box.left + box.Width() * 0.4, base},
               {box.left + box.Width() * 0.75, box.top + box.Height() * 0.55},
               {box.right, base}},
              kHill);
}

void PublishingScene(Picture& p, Rect box) {
    double unit = box.Height() / 16;
    p.Box({box.left, box.top, box.right, box.top + unit * 2}, kRed);
    // The left column holds a photo and text below it and the right column holds text, with one
    // unit of space split around the middle.
    double middle = box.left + box.Width() / 2;
    PhotoScene(p, {box.left, box.top + unit * 3, middle - unit / 2, box.top + unit * 8});
    TextLines(p, {box.left, box.top + unit * 9, middle - unit / 2, box.bottom}, unit * 1.4,
              unit * 0.6);
    TextLines(p, {middle + unit / 2, box.top + unit * 3, box.right, box.bottom}, unit * 1.4,
              unit * 0.6);
}

void WebScene(Picture& p, Rect box) {
    double unit = box.Height() / 16;
    // The frame is at least one pixel wide, so a small box still shows an edge.
    p.Outline(box, kTitleBar, std::max(1.0, unit / 3));
    p.Box({box.left, box.top, box.right, box.top + unit * 2}, kTitleBar);
    p.Box({box.left + unit, box.top + unit * 3, box.left + box.Width() * 0.3, box.bottom - unit},
          Paler(kBlue, 0.6));
    Rect content{box.left + box.Width() * 0.35, box.top + unit * 3, box.right - unit,
                 box.bottom - unit};
    p.Box({content.left, content.top, content.right, content.top + unit * 4}, kSun);
    TextLines(p, {content.left, content.top + unit * 5, content.right, content.bottom}, unit * 1.4,
              unit * 0.6);
}

void DrawingScene(Picture& p, Rect box) {
    double w = std::max(1.0, box.Height() / 60);
    // The framed part sits 15% of the width inside the box on every side.
    Rect part = box.Inset(box.Width() * 0.15);
    p.Outline(part, kBlue, w);
    p.Disc({part.left + part.Width() / 2, part.top + part.Height() / 2}, part.Width() * 0.22,
           kBlue);
    // A white disc one stroke width smaller, drawn over the blue one, leaves a blue ring w pixels
    // wide.
    p.Disc({part.left + part.Width() / 2, part.top + part.Height() / 2}, part.Width() * 0.22 - w,
           kWhite);
    // Both red lines run the full width or height of the box, past the edges of the framed part.
    p.Stroke({box.left, part.bottom + w * 4}, {box.right, part.bottom + w * 4}, w, kRed);
    p.Stroke({part.left, box.top}, {part.left, box.bottom}, w, kRed);
}

} // namespace

Art MaskedArt(int image, int mask, int width, int height, std::function<void(Picture&)> draw) {
    return {image, mask, Kind::Masked, width, height, std::move(draw)};
}

Art PlainArt(int image, int width, int height, std::function<void(Picture&)> draw) {
    return {image, 0, Kind::Plain, width, height, std::move(draw)};
}

Art AndArt(int image, int width, int height, std::function<void(Picture&)> draw) {
    return {image, 0, Kind::And, width, height, std::move(draw)};
}

std::function<void(Picture&)> InGrey(std::function<void(Picture&)> draw) {
    // The routine is moved into the closure, and MakeGrey runs after it so every colour it drew is
    // turned to grey.
    return [draw = std::move(draw)](Picture& p) {
        draw(p);
        p.MakeGrey();
    };
}

// A sheet of paper with a folded corner and the scene on it.
void DrawExposureScene(Picture& p, Rect box, int exposure) {
    // The fold is a rounded sixth of the width: 120 pixels give a fold of 20.
    double fold = std::round(box.Width() / 6);
    p.Polygon({{box.left, box.top},
               {box.right - fold, box.top},
               {box.right, box.top + fold},
               {box.right, box.bottom},
               {box.left, box.bottom}},
              kPaperEdge);
    // The white sheet sits one pixel inside the edge-coloured shape, leaving a one-pixel border
    // that follows the cut corner.
    Rect sheet = box.Inset(1);
    p.Polygon({{sheet.left, sheet.top},
               {sheet.right - fold, sheet.top},
               {sheet.right, sheet.top + fold},
               {sheet.right, sheet.bottom},
               {sheet.left, sheet.bottom}},
              kWhite);
    // The paler triangle is the corner folded over.
    p.Polygon({{box.right - fold, box.top},
               {box.right - fold, box.top + fold},
               {box.right, box.top + fold}},
              Paler(kPaperEdge, 0.5));
    // The margin is an eighth of the width, at least 2 pixels: a width of 120 gives 15, and a fold
    // of 20 moves the top down a further 10.
    Rect content = box.Inset(std::max(2.0, std::round(box.Width() / 8)));
    content.top += fold / 2;
    switch (exposure) {
    case 2:
        PhotoScene(p, content);
        break;
    case 3:
        PublishingScene(p, content);
        break;
    case 4:
        WebScene(p, content);
        break;
    case 5:
        DrawingScene(p, content);
        break;
    // Exposure 1 and any number outside 2 to 5 draw the document scene.
    default:
        DocumentScene(p, content);
    }
}

} // namespace previewart
