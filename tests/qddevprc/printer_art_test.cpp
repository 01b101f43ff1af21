// QDDEVPRC's bitmaps and a whole picture: every bitmap the picture uses is in the module,
// with its size and a white ground (so that AND keeps the other layers where it shows
// nothing); the composed picture shows the options, the highlighted tray and the icons, and
// is saved as a PNG for a person to look at.
#include "support/printer_picture.h"

#include "artwork/art_geometry.h"

#include <gmock/gmock.h>

namespace {

using namespace printerart;
using qdtest::kPanelInset;
using qdtest::kTargetGround;
using qdtest::PrinterPictureTest;

constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF Colour(Ink ink) {
    Rgb c = kPalette[ink];
    return RGB(c.r, c.g, c.b);
}

struct Size {
    int width, height;
};

constexpr Size kLayer{180, 120}, kMemoryIcon{38, 22}, kDiskIcon{38, 17};

using PrinterArtTest = PrinterPictureTest;

TEST_F(PrinterArtTest, EveryBitmapHasItsSizeAndAWhiteGround) {
    std::vector<std::pair<WORD, Size>> bitmaps;
    for (WORD id : {101, 132, 105, 102, 103, 134, 133, 135, 136, 137, 159, 151, 152,
                    153, 154, 155, 117, 118, 119, 120, 138, 121, 139, 140, 141, 142,
                    143, 144, 145, 146, 147, 148, 149, 150, 156, 157, 158})
        bitmaps.push_back({id, kLayer});
    for (WORD id : {106, 108})
        bitmaps.push_back({id, kMemoryIcon});
    for (WORD id : {115, 116})
        bitmaps.push_back({id, kDiskIcon});
    ASSERT_EQ(bitmaps.size(), 41u);
    for (auto [id, size] : bitmaps) {
        HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
        ASSERT_NE(bitmap, nullptr) << id;
        BITMAP description{};
        ASSERT_EQ(GetObjectW(bitmap, sizeof description, &description), int(sizeof description));
        EXPECT_EQ(description.bmWidth, size.width) << id;
        EXPECT_EQ(description.bmHeight, size.height) << id;
        EXPECT_EQ(qd::PixelAt(bitmap, 0, 0), kWhite) << id;
        EXPECT_EQ(qd::PixelAt(bitmap, size.width - 1, size.height - 1), kWhite) << id;
        DeleteObject(bitmap);
    }
}

// The layers' origin in the target for the inset panel: the panel's corner plus the
// centring offset of a 180 x 120 layer in a 236 x 156 picture.
constexpr int kLayerX = 2 + 28, kLayerY = 2 + 18;

TEST_F(PrinterArtTest, WholePictureShowsTheOptionsAndTheChosenTrays) {
    const PrinterFigureParams block = qdtest::Figure{.DocumentFlag = 1,
                                                     .MemorySize = 256,
                                                     .HardDisk = 1,
                                                     .InputOption = 2,
                                                     .OutputOption = 2,
                                                     .DuplexUnit = 1,
                                                     .PaperSource = 1,
                                                     .OutputTray = 3};
    ASSERT_TRUE(Draw(kPanelInset, block));
    ASSERT_TRUE(qd::SavePng(target, QD_TEST_PICTURE_PNG));

    auto layer = [&](int x, int y) { return At(kLayerX + x, kLayerY + y); };
    EXPECT_EQ(At(0, 0), kTargetGround);
    EXPECT_EQ(At(kPanelInset.right, kPanelInset.bottom), kTargetGround);
    EXPECT_EQ(At(4, 150), kWhite);
    EXPECT_EQ(At(kLayerX + kLayer.width + 2, kLayerY + kLayer.height - 2), kWhite);

    // Tray 1 is the chosen source, tray 2 and the cabinet's trays are not.
    for (Box front : {kTray1Front, kTray2Front, kTray3Front, kTray4Front})
        EXPECT_EQ(layer(front.left + 2, front.top + 2),
                  front.top == kTray1Front.top ? Colour(Highlight) : kWhite)
            << front.top;
    // The output unit's tray is the chosen output tray; the finisher's main tray is not.
    EXPECT_EQ(layer(kOutputUnitTray.faceX - 5, kOutputUnitTray.y), Colour(Highlight));
    EXPECT_EQ(layer(kFinisherMainTray.faceX - 5, kFinisherMainTray.y), kWhite);
    // The body, the duplex unit and the finisher with their outlines and panels.
    EXPECT_EQ(layer(kEngine.left, kEngine.top + 10), Colour(Outline));
    EXPECT_EQ(layer(kDuplexUnit.left + 1, kDuplexUnit.top + 1), Colour(Shade));
    EXPECT_EQ(layer(kFinisher.left + 1, kFinisher.bottom - 2), Colour(Shade));
    // The memory module's board and the disk's activity light, top right.
    int iconX = kPanelInset.right - 8 - kMemoryIcon.width, iconY = kPanelInset.top + 8;
    EXPECT_EQ(At(iconX + 2, iconY + 2), Colour(Board));
    int diskY = iconY + kMemoryIcon.height + 4;
    EXPECT_EQ(At(iconX + 28, diskY + 12), Colour(Led));
}

} // namespace
