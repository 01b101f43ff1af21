// How DrawPrinterView composes the picture: off-screen and copied in one blit, or straight
// onto the target when no off-screen bitmap can be made; layers centred on the rectangle;
// the option icons in its top-right corner; bad rectangles and blocks.
#include "support/printer_picture.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using qd::DrawRecord;
using qdtest::Blits;
using qdtest::kPanelInset;
using qdtest::kTargetGround;
using qdtest::LayerIds;
using qdtest::PrinterPictureTest;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Writes a RECT as "{left, top, right, bottom}", the form the expected strings use.
std::string Text(const RECT& r) {
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

// The journal without the handles of the surfaces: call, raster operation, source id, area.
std::vector<std::string> Calls() {
    // The handles are left out because each draw makes a new off-screen bitmap. That lets two
    // draws be compared record by record.
    std::vector<std::string> calls;
    for (const DrawRecord& r : qd::DrawJournal())
        calls.push_back(r.call + " " + std::to_string(r.rop) + " " + std::to_string(r.sourceId) +
                        " " + Text(r.rect));
    return calls;
}

// The areas of the layer blits (SRCAND, 180 x 120).
std::vector<std::string> LayerAreas() {
    // Only the width is checked, which is enough to drop the 38-pixel-wide icons.
    std::vector<std::string> areas;
    for (const DrawRecord& r : Blits(SRCAND))
        if (r.rect.right - r.rect.left == 180)
            areas.push_back(Text(r.rect));
    return areas;
}

// Output option 1 with tray 1 and class 0 draws the plain tray highlight 139, as the
// straight-drawing test expects.
const PrinterFigureParams kFullBlock = qdtest::Figure{.DocumentFlag = 1,
                                                      .MemorySize = 256,
                                                      .HardDisk = 1,
                                                      .InputOption = 2,
                                                      .OutputOption = 1,
                                                      .DuplexUnit = 1,
                                                      .PaperSource = 1,
                                                      .OutputTray = 1};

using PrinterViewTest = PrinterPictureTest;

TEST_F(PrinterViewTest, ComposesOffScreenAndCopiesInOneBlit) {
    // The GDI object count taken before the draw must be the same afterwards, so every object the
    // draw makes must be deleted again.
    size_t objects = qd::LiveGdiObjects();
    EXPECT_TRUE(Draw(kPanelInset, kFullBlock));

    std::vector<DrawRecord> journal = qd::DrawJournal();
    ASSERT_THAT(journal, SizeIs(::testing::Ge(3u)));
    // The first record fills the off-screen bitmap with white at the rectangle's size: 236 x 156
    // is the 240 x 160 target less 2 pixels on each side.
    const DrawRecord& ground = journal.front();
    HBITMAP offScreen = ground.target;
    EXPECT_EQ(ground.call, "FillRect");
    EXPECT_NE(offScreen, surface);
    EXPECT_EQ(Text(ground.rect), "{0, 0, 236, 156}");
    EXPECT_EQ(ground.brushColor, RGB(255, 255, 255));
    for (const DrawRecord& layer : Blits(SRCAND))
        EXPECT_EQ(layer.target, offScreen) << layer.sourceId;

    // The last record copies the whole off-screen bitmap onto the target at the rectangle. Exactly
    // one SRCCOPY blit shows that nothing else reaches the target by copying.
    const DrawRecord& copy = journal.back();
    EXPECT_EQ(copy.call, "BitBlt");
    EXPECT_EQ(copy.rop, DWORD(SRCCOPY));
    EXPECT_EQ(copy.target, surface);
    EXPECT_EQ(copy.source, offScreen);
    EXPECT_EQ(Text(copy.rect), Text(kPanelInset));
    EXPECT_EQ(Text(copy.sourceRect), "{0, 0, 236, 156}");
    EXPECT_THAT(Blits(SRCCOPY), SizeIs(1u));
    EXPECT_EQ(qd::LiveGdiObjects(), objects);
}

struct CentreCase {
    RECT rectangle;
    const char* layerArea; // in the off-screen bitmap
};

class CentreTest : public PrinterPictureTest, public ::testing::WithParamInterface<CentreCase> {};

// Output option 2 draws four layers (101, 133, 135, 136), and each must sit at the same centred
// area.
TEST_P(CentreTest, CentresEveryLayerOnTheRectangle) {
    Draw(GetParam().rectangle, qdtest::Figure{.OutputOption = 2});
    EXPECT_THAT(LayerAreas(), ElementsAreArray(std::vector<std::string>(4, GetParam().layerArea)));
}

// The offset is half of the size difference. For 236 x 156 that is (236-180)/2 = 28 and
// (156-120)/2 = 18. A 181 x 121 rectangle rounds the half pixel down to 0, and a 100 x 60
// rectangle gives negative offsets, -40 and -30.
INSTANTIATE_TEST_SUITE_P(Rectangles, CentreTest,
                         ::testing::Values(CentreCase{kPanelInset, "{28, 18, 208, 138}"},
                                           CentreCase{{5, 7, 186, 128}, "{0, 0, 180, 120}"},
                                           CentreCase{{0, 0, 100, 60}, "{-40, -30, 140, 90}"}));

struct IconCase {
    const char* name;
    WORD memory;
    BYTE disk;
    std::vector<std::string> icons; // "id {area}" in drawing order
};

void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

// In the off-screen bitmap of the inset panel (236 pixels wide): the memory icon 8 pixels
// from the top and right edges, the disk icon 4 pixels below it.
const IconCase kIconCases[] = {
    {"NoOptions", 0, 0, {}},
    {"Memory384Shows128", 384, 0, {"106 {190, 8, 228, 30}"}},
    {"Memory128", 128, 0, {"106 {190, 8, 228, 30}"}},
    {"Memory256", 256, 0, {"108 {190, 8, 228, 30}"}},
    {"MemoryAndDisk", 256, 1, {"108 {190, 8, 228, 30}", "116 {190, 34, 228, 51}"}},
    {"DiskWithoutMemory", 0, 1, {"116 {190, 34, 228, 51}"}},
    {"AnyDiskByte", 512, 2, {"106 {190, 8, 228, 30}", "116 {190, 34, 228, 51}"}},
};

class IconTest : public PrinterPictureTest, public ::testing::WithParamInterface<IconCase> {};

// Memory 128 and 384 both draw 106, 256 draws 108, and any nonzero disk byte draws 116. The icon's
// x is 236-8-38 = 190, and the disk's top is 8+22+4 = 34.
TEST_P(IconTest, DrawsTheIconsInTheTopRightCorner) {
    const IconCase& c = GetParam();
    Draw(kPanelInset, qdtest::Figure{.MemorySize = c.memory, .HardDisk = c.disk});
    std::vector<std::string> icons;
    // SRCAND blits that are not 180 wide are taken as icons.
    for (const DrawRecord& r : Blits(SRCAND))
        if (r.rect.right - r.rect.left != 180)
            icons.push_back(std::to_string(r.sourceId) + " " + Text(r.rect));
    EXPECT_THAT(icons, ElementsAreArray(c.icons));
}

INSTANTIATE_TEST_SUITE_P(Options, IconTest, ::testing::ValuesIn(kIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rectangle wider than any bitmap can be: no off-screen bitmap, so the picture is drawn
// straight onto the target, centred on the rectangle's own place.
TEST_F(PrinterViewTest, DrawsStraightOntoTheTargetWithoutAnOffScreenBitmap) {
    // This rectangle is 40200 wide, so the layer lands at -20000 + (40200-180)/2 = 10 and at y 10
    // + (120-120)/2 = 10.
    const RECT huge{-20000, 10, 20200, 130};
    size_t objects = qd::LiveGdiObjects();
    EXPECT_TRUE(Draw(huge, kFullBlock));

    EXPECT_THAT(Blits(SRCCOPY), IsEmpty());
    for (const DrawRecord& r : qd::DrawJournal())
        EXPECT_EQ(r.target, surface) << r.call;
    EXPECT_THAT(LayerIds(), ElementsAreArray({101, 105, 103, 135, 117, 139}));
    EXPECT_THAT(LayerAreas(), ElementsAreArray(std::vector<std::string>(6, "{10, 10, 190, 130}")));
    // Pixels above and below the rectangle keep the grey ground, while the white fill shows inside
    // it at y 12.
    EXPECT_EQ(At(5, 5), kTargetGround);
    EXPECT_EQ(At(5, 12), RGB(255, 255, 255));
    EXPECT_EQ(At(5, 135), kTargetGround);
    EXPECT_EQ(qd::LiveGdiObjects(), objects);
}

// An inverted rectangle shows the same picture at the same place as its ordered form.
TEST_F(PrinterViewTest, InvertedRectangleDrawsLikeItsOrderedForm) {
    // The three inverted forms swap both axes, only x and only y. Matching journals show that the
    // rectangle is put in order before any drawing.
    Draw(kPanelInset, kFullBlock);
    std::vector<std::string> ordered = Calls();
    for (RECT inverted : {RECT{238, 158, 2, 2}, RECT{238, 2, 2, 158}, RECT{2, 158, 238, 2}}) {
        EXPECT_TRUE(Draw(inverted, kFullBlock));
        EXPECT_THAT(Calls(), ElementsAreArray(ordered)) << Text(inverted);
    }
}

TEST_F(PrinterViewTest, BadInputDrawsNothing) {
    const PrinterFigureParams block{};
    const RECT rectangle = kPanelInset;
    struct {
        const char* name;
        const RECT* rectangle;
        const PrinterFigureParams* block;
        BOOL result;
        DWORD error;
    } cases[] = {
        {"NullRectangle", nullptr, &block, FALSE, ERROR_INVALID_PARAMETER},
        {"NullBlock", &rectangle, nullptr, FALSE, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        // The last error is reset first, so an earlier error cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(Draw(c.rectangle, c.block), c.result) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        EXPECT_THAT(qd::DrawJournal(), IsEmpty()) << c.name;
    }
    // These rectangles have zero width, zero height, or zero height together with swapped x. Each
    // returns TRUE but draws nothing.
    for (RECT empty : {RECT{10, 10, 10, 50}, RECT{10, 10, 50, 10}, RECT{50, 10, 10, 10}}) {
        EXPECT_TRUE(Draw(empty, block)) << Text(empty);
        EXPECT_THAT(qd::DrawJournal(), IsEmpty()) << Text(empty);
    }
    EXPECT_EQ(At(10, 10), kTargetGround);
}

TEST_F(PrinterViewTest, NullTargetDrawsNothingAndKeepsNothing) {
    size_t objects = qd::LiveGdiObjects();
    // The journal is cleared by hand because Draw would pass the fixture's own DC.
    qd::ClearDrawJournal();
    EXPECT_FALSE(drawPrinterView(nullptr, &kPanelInset, &kFullBlock));
    EXPECT_THAT(qd::DrawJournal(), IsEmpty());
    EXPECT_EQ(qd::LiveGdiObjects(), objects);
}

} // namespace
