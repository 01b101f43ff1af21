/*
 * Draws the five exposure-mode icons onto a 32 x 32 canvas, one function per mode, out of the
 * canvas's fills, panels, discs, rings, lines and peaks. The document and DTP icons start from the
 * same page with a folded corner, and all text comes from one helper that steps down a fixed
 * number of rows. Every shape overwrites the pixels of the shapes before it, so the order of the
 * calls decides what shows.
 */
#include "picture_inks.h"
#include "quality_cover_art.h"

#include <initializer_list>

namespace qualityart {
namespace {

constexpr Box kPage{6, 2, 26, 30};

// Text lines of the given lengths, one every `step` rows from `top`.
void TextLines(Canvas& c, int left, int top, int step, std::initializer_list<int> lengths,
               Colour colour) {
    // Each length is a width in pixels from `left`; the list's size is the number of lines.
    for (int length : lengths) {
        c.Fill({left, top, left + length, top + 1}, colour);
        top += step;
    }
}

// A 20 x 28 page whose top right 5 x 5 corner is filled white again, then crossed by the fold's
// three outline strokes.
void PageWithCorner(Canvas& c) {
    c.Panel(kPage, kPaper, kOutline);
    c.Fill({21, 2, 26, 7}, kPaper);
    c.Line({21, 2}, {25, 6}, kOutline);
    c.Line({21, 2}, {21, 6}, kOutline);
    c.Line({21, 6}, {25, 6}, kOutline);
}

} // namespace

void DrawDocumentIcon(Canvas& c) {
    PageWithCorner(c);
    c.Fill({9, 5, 19, 7}, kBlue);
    TextLines(c, 9, 10, 3, {14, 12, 14, 10, 14, 8}, kTextGrey);
}

void DrawPhotoIcon(Canvas& c) {
    c.Panel({3, 5, 29, 27}, kSky, kOutline);
    c.Disc(22, 11, 3, kSun);
    // The rock peak runs down to row 26; the white peak with the same tip stops at row 13, so it
    // caps the top three rows as snow.
    c.Peak(12, 10, 26, 1, kRock);
    c.Peak(12, 10, 13, 1, kPaper);
    c.Peak(23, 17, 26, 2, kGreen);
    c.Fill({4, 22, 28, 26}, kGreen);
    c.Frame({3, 5, 29, 27}, kOutline);
}

void DrawDtpIcon(Canvas& c) {
    PageWithCorner(c);
    c.Fill({9, 5, 19, 8}, kMagenta);
    c.Panel({9, 10, 16, 18}, kCyan, kOutline);
    c.Disc(12, 13, 1, kYellow);
    TextLines(c, 18, 11, 2, {5, 5, 5, 5}, kTextGrey);
    TextLines(c, 9, 21, 2, {6, 6, 6, 6}, kTextGrey);
    TextLines(c, 17, 21, 2, {6, 6, 6, 4}, kTextGrey);
}

void DrawWebIcon(Canvas& c) {
    c.Panel({2, 4, 30, 28}, kPaper, kOutline);
    c.Fill({3, 5, 29, 8}, kBlue);
    for (int x : {24, 26})
        c.Fill({x, 6, x + 1, 7}, kPaper);
    c.Frame({5, 10, 27, 13}, kTextGrey);
    c.Fill({5, 15, 27, 19}, kOrange);
    TextLines(c, 5, 21, 3, {13, 11}, kBlue);
    c.Panel({20, 21, 27, 26}, kGreen, kOutline);
}

void DrawCadIcon(Canvas& c) {
    c.Panel({3, 3, 29, 29}, kPaper, kDeepBlue);
    // Grid lines every 4 pixels from 7 to 27 in both directions, drawn first so that the rings and
    // axes cover them.
    for (int at = 7; at < 28; at += 4) {
        c.Fill({4, at, 28, at + 1}, kGrid);
        c.Fill({at, 4, at + 1, 28}, kGrid);
    }
    c.Ring(15, 14, 7, kDeepBlue);
    c.Ring(15, 14, 2, kDeepBlue);
    // Dashed red axes through the centre: dashes 2 pixels long, starting every 3 pixels from 5 to
    // 23.
    for (int at = 5; at < 26; at += 3) {
        c.Fill({at, 14, at + 2, 15}, kRed);
        c.Fill({15, at, 16, at + 2}, kRed);
    }
    c.Line({8, 25}, {22, 25}, kRed);
    c.Line({8, 23}, {8, 27}, kRed);
    c.Line({22, 23}, {22, 27}, kRed);
}

} // namespace qualityart
