// The summary panel's icons, 32 x 32 over their masks: job retention, covers, fold,
// transparency interleave, watermark and exposure mode.
#include "artwork.h"

namespace previewart {
namespace {

// Every icon is a 32 x 32 square written with its mask through Icon.
constexpr int kSide = 32;
constexpr Colour kEdge{70, 70, 80};
constexpr Colour kBody{190, 195, 205};
constexpr Colour kCover{70, 130, 210};
constexpr Colour kPrint{40, 40, 48};
constexpr Colour kFilm{170, 220, 235};
constexpr Colour kStamp{220, 60, 50};
constexpr Colour kGold{230, 180, 40};

using Draw = std::function<void(Picture&)>;

// Binds the shared side, so each entry of SummaryArt names only its ids and its drawing.
Art Icon(int image, int mask, Draw draw) {
    return MaskedArt(image, mask, kSide, kSide, std::move(draw));
}

// A sheet with a dark edge; text lines when `printed`.
void Sheet(Picture& p, Rect r, Colour fill, bool printed) {
    // The edge box comes first, with the fill one pixel inside it. Text lines are 1 row high,
    // start 3 rows below the top, repeat every 3 rows, and stop once a line would come within 2
    // rows of the bottom: {9, 2, 23, 12} gives lines at rows 5 and 8.
    p.Box(r, kEdge);
    p.Box(r.Inset(1), fill);
    if (!printed)
        return;
    for (double y = r.top + 3; y + 1 <= r.bottom - 2; y += 3)
        p.Box({r.left + 3, y, r.right - 3, y + 1}, kPrint);
}

// The sheet is drawn before the body, so the body covers the sheet's last row and the sheet seems
// to come out of the top; the green disc sits at the right of the body.
void Printer(Picture& p) {
    Sheet(p, {9, 2, 23, 12}, kWhite, true);
    p.Box({2, 11, 30, 25}, kEdge);
    p.Box({3, 12, 29, 24}, kBody);
    p.Box({7, 20, 25, 22}, kEdge);
    p.Disc({25, 15}, 1.5, {60, 180, 80});
}

void Disk(Picture& p) {
    p.Box({4, 6, 28, 26}, kEdge);
    p.Box({5, 7, 27, 25}, kBody);
    p.Box({8, 19, 24, 22}, kEdge);
    p.Disc({23, 11}, 1.5, {60, 180, 80});
}

// Later shapes cover earlier ones: the printed sheet, then a pale cover-coloured sheet offset over
// it, then the gold disc on top.
void Overlay(Picture& p) {
    Sheet(p, {4, 2, 22, 26}, kWhite, true);
    Sheet(p, {10, 6, 28, 30}, Paler(kCover, 0.7), false);
    p.Disc({19, 18}, 5, kGold);
}

// The printer picture with two red bars painted over its sheet.
void Hold(Picture& p) {
    Printer(p);
    p.Box({11, 4, 14, 11}, kStamp);
    p.Box({18, 4, 21, 11}, kStamp);
}

// The lens is a dark disc with a smaller pale disc inside it, which leaves a 1.5-pixel dark ring;
// the handle is a 3-pixel stroke out to the lower right.
void Proof(Picture& p) {
    Sheet(p, {2, 2, 18, 24}, kWhite, true);
    Sheet(p, {8, 6, 24, 28}, kWhite, true);
    p.Disc({22, 21}, 6, kEdge);
    p.Disc({22, 21}, 4.5, Paler(kFilm, 0.3));
    p.Stroke({26, 25}, {30, 29}, 3, kEdge);
}

// The lock that a secured job adds over the printer's corner.
void Lock(Picture& p) {
    // The shackle starts as a dark ring around a white centre. Its lower part is then erased out
    // of the shape, so only the arch remains, and the body box takes over from row 21, with a dark
    // keyhole down its middle.
    p.Disc({24, 20}, 4.5, kEdge);
    p.Disc({24, 20}, 2.5, kWhite);
    p.Erase(BoxRegion({21, 20, 27, 24}));
    p.Box({18, 21, 30, 31}, kEdge);
    p.Box({19, 22, 29, 30}, kGold);
    p.Box({23.5, 24, 24.5, 28}, kEdge);
}

// A stack of pages with the front (or back) sheet in the cover colour; `front` puts the
// cover at the front, else at the back.
Draw Covers(bool front, bool cover, bool printedCover) {
    // The back sheet is cover-coloured only for a back cover, and printed only when that cover is
    // printed. The front sheet is printed unless it is a blank cover, and a printed front cover
    // gets a white band across its upper lines.
    return [=](Picture& p) {
        Rect back{11, 2, 29, 28}, middle{7, 4, 25, 30}, frontSheet{3, 6, 21, 31};
        Sheet(p, back, cover && !front ? kCover : kWhite, !front && printedCover);
        Sheet(p, middle, kWhite, true);
        Sheet(p, frontSheet, cover && front ? kCover : kWhite, !cover || printedCover);
        if (cover && printedCover && front)
            p.Box({6, 10, 18, 12}, kWhite);
    };
}

// Transparencies with the sheets between them: none, blank or printed.
Draw Interleave(int kind) {
    // Kind 0 draws two films; 1 and 2 put a white sheet in front of the back film, printed only
    // for 2.
    return [=](Picture& p) {
        Sheet(p, {10, 2, 30, 24}, kFilm, false);
        Sheet(p, {2, 8, 22, 30}, kind ? kWhite : kFilm, kind == 2);
    };
}

// Kind 0 is the bare printed sheet. Kind 1 adds a red diagonal stroke 4 pixels wide, and kind 2
// draws the same stroke 55% of the way to white.
Draw Watermark(int kind) {
    return [=](Picture& p) {
        Sheet(p, {5, 2, 27, 30}, kWhite, true);
        if (!kind)
            return;
        Colour ink = kind == 2 ? Paler(kStamp, 0.55) : kStamp;
        p.Stroke({9, 25}, {23, 7}, 4, ink);
    };
}

// Fold 1 halves the sheet, 2 folds it in three, 3 folds it like a Z; 0 leaves it flat.
Draw Fold(int kind) {
    // The kinds run in this order here, but SummaryArt lists them as 0, 2, 3, 1, so the ids follow
    // that list and not the kind numbers.
    return [=](Picture& p) {
        switch (kind) {
        case 1:
            p.Polygon({{3, 24}, {16, 8}, {29, 24}, {16, 28}}, kEdge);
            p.Polygon({{5, 23}, {16, 10}, {27, 23}, {16, 26}}, kWhite);
            p.Stroke({16, 9}, {16, 27}, 1, kEdge);
            break;
        case 2:
            Sheet(p, {4, 10, 28, 24}, kWhite, false);
            p.Stroke({12, 10}, {12, 24}, 1, kEdge);
            p.Stroke({20, 10}, {20, 24}, 1, kEdge);
            p.Polygon({{20, 10}, {28, 4}, {28, 18}, {20, 24}}, Paler(kCover, 0.6));
            break;
        case 3:
            p.Polygon(
                {{2, 12}, {12, 20}, {20, 12}, {30, 20}, {30, 24}, {20, 16}, {12, 24}, {2, 16}},
                kEdge);
            break;
        default:
            Sheet(p, {6, 3, 26, 29}, kWhite, true);
        }
    };
}

// The shared exposure scene drawn in a box of 26 x 30 pixels.
Draw Exposure(int exposure) {
    return [=](Picture& p) { DrawExposureScene(p, {3, 1, 29, 31}, exposure); };
}

} // namespace

std::vector<Art> SummaryArt() {
    std::vector<Art> art = {
        Icon(337, 338, Printer),
        Icon(339, 340, Disk),
        Icon(341, 342, Overlay),
        Icon(343, 344, Hold),
        Icon(345, 346, Proof),
        Icon(347, 348, Lock),
        Icon(349, 350, Covers(true, false, false)),
        Icon(351, 352, Covers(true, true, false)),
        Icon(353, 354, Covers(true, true, true)),
        Icon(355, 356, Covers(true, true, true)),
        Icon(367, 368, Covers(false, false, false)),
        Icon(369, 370, Covers(false, true, false)),
        Icon(371, 378, Covers(false, true, true)),
        Icon(372, 373, Covers(false, true, true)),
        Icon(374, 375, Interleave(0)),
        Icon(376, 375, Interleave(1)),
        Icon(377, 375, Interleave(2)),
        Icon(384, 387, Watermark(0)),
        Icon(385, 387, Watermark(1)),
        Icon(386, 387, Watermark(2)),
        Icon(487, 488, Fold(0)),
        Icon(489, 490, Fold(2)),
        Icon(491, 492, Fold(3)),
        Icon(493, 494, Fold(1)),
    };
    // Each exposure takes three ids from 388: the colour image, the grey image, and the mask the
    // two share. Exposure 5 gets 400, 401 and 402.
    for (int exposure = 1; exposure <= 5; ++exposure) {
        int image = 388 + 3 * (exposure - 1);
        art.push_back(Icon(image, image + 2, Exposure(exposure)));
        art.push_back(Icon(image + 1, image + 2, InGrey(Exposure(exposure))));
    }
    return art;
}

} // namespace previewart
