// Mapping modes between logical and device coordinates, and clipping.
#include "gdi_test_support.h"

#include <temp_root.h>

#include <gmock/gmock.h>

using namespace gditest;

namespace {

// One round trip: logical, on a DC with this mode, these extents and origins, must map to device
// and back to logical.
struct MappingCase {
    const char* name;
    int mode;
    SIZE windowExt, viewportExt;
    POINT windowOrg, viewportOrg;
    POINT logical, device;
};

// Lets gtest name a case by its name in failure messages.
void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

class Mapping : public qdtest::RootedTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(Mapping, LogicalPointsMapToDevicePointsAndBack) {
    const MappingCase& c = GetParam();
    HDC dc = CreateCompatibleDC(nullptr);
    SetMapMode(dc, c.mode);
    SetWindowExtEx(dc, c.windowExt.cx, c.windowExt.cy, nullptr);
    SetViewportExtEx(dc, c.viewportExt.cx, c.viewportExt.cy, nullptr);
    SetWindowOrgEx(dc, c.windowOrg.x, c.windowOrg.y, nullptr);
    SetViewportOrgEx(dc, c.viewportOrg.x, c.viewportOrg.y, nullptr);
    POINT p = c.logical;
    ASSERT_TRUE(LPtoDP(dc, &p, 1));
    EXPECT_EQ(p.x, c.device.x);
    EXPECT_EQ(p.y, c.device.y);
    ASSERT_TRUE(DPtoLP(dc, &p, 1));
    EXPECT_EQ(p.x, c.logical.x);
    EXPECT_EQ(p.y, c.logical.y);
    DeleteDC(dc);
}

// Device = (logical - window origin) * viewport extent / window extent + viewport origin.
// Anisotropic: x = 40 * 50 / 100 + 10 = 30, y = 80 * -50 / 200 + 60 = 40. TextOrigins: 5 - 2 + 10
// = 13. Twips: 1440 twips are an inch, 96 pixels at 96 dpi, with y upward, so (1440, -2880) lands
// on (96, 192); LoMetric takes 254 units to the inch. Isotropic: scales 2 and 0.5 both become 0.5,
// so 100 maps to 50.
INSTANTIATE_TEST_SUITE_P(
    Modes, Mapping,
    ::testing::Values(
        // Extents are ignored outside the scalable modes.
        MappingCase{"Text", MM_TEXT, {7, 7}, {3, 3}, {0, 0}, {0, 0}, {5, 7}, {5, 7}},
        MappingCase{"TextOrigins", MM_TEXT, {1, 1}, {1, 1}, {2, 3}, {10, 20}, {5, 7}, {13, 24}},
        MappingCase{"Twips", MM_TWIPS, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {1440, -2880}, {96, 192}},
        MappingCase{
            "LoMetric", MM_LOMETRIC, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {254, -508}, {96, 192}},
        MappingCase{"Anisotropic",
                    MM_ANISOTROPIC,
                    {100, 200},
                    {50, -50},
                    {0, 0},
                    {10, 60},
                    {40, 80},
                    {30, 40}},
        MappingCase{"AnisotropicOrigins",
                    MM_ANISOTROPIC,
                    {72, 72},
                    {96, 96},
                    {36, 0},
                    {5, 5},
                    {108, 72},
                    {101, 101}},
        // Isotropic shrinks the viewport's larger scale to the smaller one.
        MappingCase{"Isotropic",
                    MM_ISOTROPIC,
                    {100, 100},
                    {200, 50},
                    {0, 0},
                    {0, 0},
                    {100, 100},
                    {50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

class MappingClippingTest : public qdtest::RootedTest {};

TEST_F(MappingClippingTest, AnisotropicModeStartsOneToOneAndScalesDrawing) {
    MemoryDc target(20, 20);
    HDC dc = target.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    POINT p{3, 4};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    RECT r{1, 1, 3, 3};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // With 2 device pixels per logical unit, logical {1, 1, 3, 3} covers device 2..6 each way: 4 x
    // 4 = 16 pixels, so (2, 2) is black and (6, 6), just outside, stays white.
    EXPECT_EQ(CountPixels(dc, RECT{0, 0, 20, 20}, RGB(0, 0, 0)), 16);
    EXPECT_EQ(target.At(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(target.At(6, 6), RGB(255, 255, 255));
    // A zero window extent is refused.
    EXPECT_EQ(SetWindowExtEx(dc, 0, 5, nullptr), FALSE);
}

TEST_F(MappingClippingTest, ExtremeExtentsAndOriginsStayUsable) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetMapMode(dc, MM_ISOTROPIC);
    // Even at a ratio of a million, the isotropic adjustment must leave a nonzero viewport extent,
    // and the conversion must still succeed.
    SetWindowExtEx(dc, 1, 1000000, nullptr);
    SetViewportExtEx(dc, 1, 1, nullptr);
    SIZE viewport{};
    GetViewportExtEx(dc, &viewport);
    EXPECT_NE(viewport.cx, 0);
    POINT p{5, 5};
    EXPECT_TRUE(DPtoLP(dc, &p, 1));
    SetMapMode(dc, MM_ANISOTROPIC);
    // Extents at the ends of the 32-bit range, with the viewport origin offset twice by INT32_MAX,
    // need only leave both conversions succeeding, not any particular result.
    SetWindowExtEx(dc, INT32_MIN, INT32_MAX, nullptr);
    OffsetViewportOrgEx(dc, INT32_MAX, INT32_MAX, nullptr);
    OffsetViewportOrgEx(dc, INT32_MAX, INT32_MAX, nullptr);
    p = POINT{INT32_MAX, INT32_MIN};
    EXPECT_TRUE(LPtoDP(dc, &p, 1));
    EXPECT_TRUE(DPtoLP(dc, &p, 1));
    DeleteDC(dc);
}

TEST_F(MappingClippingTest, TwipsTurnYUpwards) {
    MemoryDc target(100, 100);
    HDC dc = target.dc();
    SetMapMode(dc, MM_TWIPS);
    // 1440 x 720 twips is 96 x 48 pixels; negative y lies downward on screen, so the ink reaches
    // right 96 and bottom 48.
    RECT r{0, 0, 1440, -720};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(InkBounds(dc, RECT{0, 0, 100, 100}, RGB(255, 255, 255)).right, 96);
    EXPECT_EQ(InkBounds(dc, RECT{0, 0, 100, 100}, RGB(255, 255, 255)).bottom, 48);
}

TEST_F(MappingClippingTest, ClipRectanglesNarrowEveryDrawing) {
    MemoryDc target(10, 10);
    HDC dc = target.dc();
    // The clip is 2..6 both ways, 4 x 4 = 16 pixels, and PatBlt blackens only those.
    EXPECT_EQ(IntersectClipRect(dc, 2, 2, 6, 6), SIMPLEREGION);
    PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(CountPixels(dc, RECT{0, 0, 10, 10}, RGB(0, 0, 0)), 16);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 6);

    int saved = SaveDC(dc);
    // The intersection of 2..6 with 7..9 is empty, so the line at y = 8 leaves (8, 8) white;
    // RestoreDC brings the 2..6 clip back.
    EXPECT_EQ(IntersectClipRect(dc, 7, 7, 9, 9), NULLREGION);
    MoveToEx(dc, 0, 8, nullptr);
    LineTo(dc, 10, 8);
    EXPECT_EQ(target.At(8, 8), RGB(255, 255, 255));
    RestoreDC(dc, saved);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 6);

    // A null region drops the clip; the 2 x 2 region at (8, 8) then adds 4 black pixels to the 16
    // already there: 20.
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    HRGN region = CreateRectRgn(8, 8, 10, 10);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(CountPixels(dc, RECT{0, 0, 10, 10}, RGB(0, 0, 0)), 20);
    DeleteObject(region);
}

TEST_F(MappingClippingTest, ClipRectangleIsGivenInLogicalUnits) {
    MemoryDc target(20, 20);
    HDC dc = target.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, 4, 4, nullptr);
    SetViewportOrgEx(dc, 2, 2, nullptr);
    // The clip is converted with the mapping in force when it is set: logical 0..2 at scale 4 plus
    // origin 2 is device 2..10, and it stays there after the mapping goes back to MM_TEXT.
    IntersectClipRect(dc, 0, 0, 2, 2);
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    PatBlt(dc, 0, 0, 20, 20, BLACKNESS);
    EXPECT_EQ(InkBounds(dc, RECT{0, 0, 20, 20}, RGB(255, 255, 255)).left, 2);
    EXPECT_EQ(InkBounds(dc, RECT{0, 0, 20, 20}, RGB(255, 255, 255)).right, 10);
}

} // namespace
