// Lines, rectangles, ellipses, polygons, rectangle fills, focus rectangles, system colours.
#include "gdi_test_support.h"

#include <temp_root.h>

#include <gmock/gmock.h>

using namespace gditest;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Each test gets a fresh 20 by 20 memory surface, so counts over all cover 400 pixels. The tests
// read unmarked pixels as white, and where no pen is selected they expect black lines.
class ShapesTest : public qdtest::RootedTest {
protected:
    MemoryDc target{20, 20};
    // dc is initialised from target, which works only because target is declared first; members
    // are built in declaration order.
    HDC dc = target.dc();
    RECT all{0, 0, 20, 20};

    // Selects the pen and brush, runs draw with them in place, then puts the previous objects
    // back. This way the test's own pen and brush are no longer selected when it deletes them, and
    // checks written inside draw run while they are still selected.
    template <class Fn> void WithPenAndBrush(HPEN pen, HBRUSH brush, Fn draw) {
        HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
        draw();
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
    }
};

// The box 2,2,8,6 covers columns 2 to 7 and rows 2 to 5, which is 24 pixels: the one-pixel pen
// takes the 16 on the outline and the brush the 8 inside.
TEST_F(ShapesTest, RectangleLeavesOutItsRightAndBottomEdges) {
    HBRUSH red = CreateSolidBrush(kRed);
    WithPenAndBrush(static_cast<HPEN>(GetStockObject(BLACK_PEN)), red,
                    [&] { EXPECT_TRUE(Rectangle(dc, 2, 2, 8, 6)); });
    // Ink ending at right 8 and bottom 6 means the outline stops at column 7 and row 5, leaving
    // the given right and bottom edges out.
    EXPECT_EQ(InkBounds(dc, all, kWhite).right, 8);
    EXPECT_EQ(InkBounds(dc, all, kWhite).bottom, 6);
    EXPECT_EQ(CountPixels(dc, all, kBlack), 16);
    EXPECT_EQ(CountPixels(dc, all, kRed), 8);

    // Back to white so the second count sees only the pen-less rectangle.
    target.Fill(kWhite);
    WithPenAndBrush(static_cast<HPEN>(GetStockObject(NULL_PEN)), red,
                    [&] { Rectangle(dc, 2, 2, 8, 6); });
    // Columns 2 to 6 by rows 2 to 4 give the 15.
    EXPECT_EQ(CountPixels(dc, all, kRed), 15); // one pixel less each way without a pen
    DeleteObject(red);
}

// The box is 16 by 10 pixels. Its corner (2,4) falls outside the curve, the middle of its left
// edge (2,9) lies on the black outline, and (10,9) is in the red interior.
TEST_F(ShapesTest, EllipseStaysInsideItsBoxAndIsSymmetric) {
    HBRUSH red = CreateSolidBrush(kRed);
    WithPenAndBrush(static_cast<HPEN>(GetStockObject(BLACK_PEN)), red,
                    [&] { Ellipse(dc, 2, 4, 18, 14); });
    RECT ink = InkBounds(dc, all, kWhite);
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.top, 4);
    EXPECT_EQ(ink.right, 18);
    EXPECT_EQ(ink.bottom, 14);
    EXPECT_EQ(target.At(10, 9), kRed);
    EXPECT_EQ(target.At(2, 4), kWhite);
    EXPECT_EQ(target.At(2, 9), kBlack);
    // Each pixel in the box is matched with its reflection through the box centre (9.5, 8.5), for
    // example (2,4) with (17,13), so the shape must look the same turned half a turn.
    for (int y = 4; y < 14; ++y)
        for (int x = 2; x < 18; ++x)
            EXPECT_EQ(target.At(x, y), target.At(19 - x, 17 - y)) << x << "," << y;
    DeleteObject(red);
}

// The line from (1,1) to (6,1) sets columns 1 to 5, five pixels. The end point (6,1) stays white
// until the next LineTo starts there from the moved current position; that line's own end (6,5)
// again stays white.
TEST_F(ShapesTest, LineToLeavesOutTheEndPointAndMovesThePosition) {
    MoveToEx(dc, 1, 1, nullptr);
    EXPECT_TRUE(LineTo(dc, 6, 1));
    EXPECT_EQ(CountPixels(dc, all, kBlack), 5);
    EXPECT_EQ(target.At(6, 1), kWhite);
    POINT now{};
    GetCurrentPositionEx(dc, &now);
    EXPECT_EQ(now.x, 6);
    LineTo(dc, 6, 5);
    EXPECT_EQ(target.At(6, 1), kBlack);
    EXPECT_EQ(target.At(6, 5), kWhite);
}

// A window extent of 2 over a viewport extent of 1 makes two logical units one device pixel. The
// 8-unit pen therefore draws 4 pixels thick, and the line at logical y 20 lands on device row 10,
// which the band must cover.
TEST_F(ShapesTest, WidePensAreAsWideAsTheirLogicalWidthMaps) {
    HPEN pen = CreatePen(PS_SOLID, 8, kRed);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 2, 2, nullptr);
    SetViewportExtEx(dc, 1, 1, nullptr);
    WithPenAndBrush(pen, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), [&] {
        MoveToEx(dc, 4, 20, nullptr);
        LineTo(dc, 30, 20);
    });
    RECT ink = InkBounds(dc, all, kWhite);
    EXPECT_EQ(ink.bottom - ink.top, 4);
    EXPECT_LE(ink.top, 10);
    EXPECT_GT(ink.bottom, 10);
    DeleteObject(pen);
}

TEST_F(ShapesTest, DottedPensDrawThreeOnThreeOff) {
    HPEN pen = CreatePen(PS_DOT, 1, kBlack);
    WithPenAndBrush(pen, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), [&] {
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 12, 0);
    });
    // Each character stands for one pixel of row 0, 'x' inked and '.' left white; the line's end
    // at x 12 is not drawn, so 12 pixels are checked.
    const char* expected = "xxx...xxx...";
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(target.At(x, 0), expected[x] == 'x' ? kBlack : kWhite) << x;
    DeleteObject(pen);
}

// The five points drawn in order make a star whose edges cross. The centre pentagon around (10,10)
// is wound twice, so ALTERNATE leaves it empty and WINDING fills it, while (10,4) in the top point
// is wound once and is filled either way.
TEST_F(ShapesTest, PolygonFillModesDifferInsideAStar) {
    const POINT star[5] = {{10, 1}, {16, 18}, {1, 7}, {19, 7}, {4, 18}};
    HBRUSH red = CreateSolidBrush(kRed);
    WithPenAndBrush(static_cast<HPEN>(GetStockObject(NULL_PEN)), red, [&] {
        // SetPolyFillMode returns the mode it replaces, so this also checks that a new DC starts
        // in ALTERNATE.
        EXPECT_EQ(SetPolyFillMode(dc, ALTERNATE), ALTERNATE);
        Polygon(dc, star, 5);
        EXPECT_EQ(target.At(10, 10), kWhite);
        EXPECT_EQ(target.At(10, 4), kRed);
        SetPolyFillMode(dc, WINDING);
        Polygon(dc, star, 5);
        EXPECT_EQ(target.At(10, 10), kRed);
    });
    // A polygon of one point is refused.
    EXPECT_FALSE(Polygon(dc, star, 1));
    DeleteObject(red);
}

// Shapes far beyond the surface are cut to it instead of being walked pixel by pixel.
TEST_F(ShapesTest, ShapesFarLargerThanTheSurfaceAreCutToIt) {
    // Each shape spans two thousand million units, yet the whole 20 by 20 surface lies inside it,
    // so all 400 pixels take the brush.
    HBRUSH red = CreateSolidBrush(kRed);
    HPEN huge = CreatePen(PS_SOLID, INT32_MAX, kBlack);
    WithPenAndBrush(static_cast<HPEN>(GetStockObject(NULL_PEN)), red, [&] {
        EXPECT_TRUE(Rectangle(dc, -1000000000, -1000000000, 1000000000, 1000000000));
        EXPECT_EQ(CountPixels(dc, all, kRed), 400);
        target.Fill(kWhite);
        EXPECT_TRUE(Ellipse(dc, -1000000000, -1000000000, 1000000000, 1000000000));
        EXPECT_EQ(CountPixels(dc, all, kRed), 400);
    });
    target.Fill(kWhite);
    // The line runs over the whole int range; row 5 gets all 20 of its pixels because the left-out
    // end point lies far off the surface.
    MoveToEx(dc, INT32_MIN, 5, nullptr);
    EXPECT_TRUE(LineTo(dc, INT32_MAX, 5));
    EXPECT_EQ(CountPixels(dc, RECT{0, 5, 20, 6}, kBlack), 20);
    // A pen INT32_MAX units wide around the short diagonal covers the whole surface, giving 400
    // black pixels.
    WithPenAndBrush(huge, red, [&] {
        MoveToEx(dc, 0, 0, nullptr);
        EXPECT_TRUE(LineTo(dc, 10, 10));
    });
    EXPECT_EQ(CountPixels(dc, all, kBlack), 400);
    // For text in a font a thousand million units tall, drawn off the surface, only success is
    // checked.
    HFONT giant = CreateFontW(-1000000000, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    HGDIOBJ old = SelectObject(dc, giant);
    EXPECT_TRUE(TextOutW(dc, -5000, -5000, u"W", 1));
    SelectObject(dc, old);
    DeleteObject(giant);
    DeleteObject(huge);
    DeleteObject(red);
}

TEST_F(ShapesTest, FrameRectDrawsOneUnitAndFillRectTakesSystemColourIndexes) {
    RECT box{2, 2, 8, 8};
    // A system colour index plus one, passed in place of a brush handle, fills with that system
    // colour.
    EXPECT_TRUE(FillRect(dc, &box, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(target.At(5, 5), GetSysColor(COLOR_BTNFACE));
    // The 6 by 6 frame is one pixel wide: 6 * 4 - 4 = 20 edge pixels, and (3,3) just inside keeps
    // the fill colour.
    EXPECT_TRUE(FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(CountPixels(dc, all, kBlack), 20);
    EXPECT_EQ(target.At(3, 3), GetSysColor(COLOR_BTNFACE));
    // A null brush makes FillRect fail.
    EXPECT_FALSE(FillRect(dc, &box, nullptr));
}

TEST_F(ShapesTest, FocusRectangleDrawnTwiceDisappears) {
    RECT box{2, 2, 10, 8};
    // The 8 by 6 box has 24 outline pixels, dotted every other one.
    EXPECT_TRUE(DrawFocusRect(dc, &box));
    int dots = CountPixels(dc, all, kBlack);
    EXPECT_EQ(dots, 12); // half of the 24 border pixels
    EXPECT_EQ(target.At(5, 5), kWhite);
    // The second call inverts the same dots again, leaving all 400 pixels white.
    DrawFocusRect(dc, &box);
    EXPECT_EQ(CountPixels(dc, all, kWhite), 400);
}

TEST_F(ShapesTest, SystemColoursAndTheirBrushes) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), kBlack);
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    // COLOR_3DFACE and COLOR_BTNFACE give the same colour.
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_BTNFACE));
    HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
    LOGBRUSH log{};
    GetObjectW(brush, sizeof log, &log);
    EXPECT_EQ(log.lbColor, GetSysColor(COLOR_HIGHLIGHT));
    // Deleting a system colour brush reports success, but the handle is still a brush object
    // afterwards.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
    // An index past the system colours gives no brush.
    EXPECT_EQ(GetSysColorBrush(200), nullptr);
}

TEST_F(ShapesTest, JournalKeepsPenBrushAndDevicePoints) {
    HBRUSH red = CreateSolidBrush(kRed);
    // The viewport origin moves every logical point one pixel right and down, and the journal
    // records device units: the rectangle's right of 5 becomes 6, and the last polyline point
    // (3,3) becomes (4,4).
    SetViewportOrgEx(dc, 1, 1, nullptr);
    // Cleared after the origin change, so only the two drawing calls are recorded; selecting and
    // restoring objects adds no entries.
    qd::ClearDrawJournal();
    WithPenAndBrush(static_cast<HPEN>(GetStockObject(WHITE_PEN)), red, [&] {
        Rectangle(dc, 0, 0, 5, 5);
        const POINT line[3] = {{0, 0}, {3, 0}, {3, 3}};
        Polyline(dc, line, 3);
    });
    auto journal = qd::DrawJournal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].call, "Rectangle");
    EXPECT_EQ(journal[0].penColor, kWhite);
    EXPECT_EQ(journal[0].brushColor, kRed);
    // R2_COPYPEN is the mix mode a fresh DC starts with.
    EXPECT_EQ(journal[0].rop, DWORD(R2_COPYPEN));
    EXPECT_EQ(journal[0].rect.right, 6);
    EXPECT_EQ(journal[1].call, "Polyline");
    ASSERT_EQ(journal[1].points.size(), 3u);
    EXPECT_EQ(journal[1].points[2].x, 4);
    EXPECT_EQ(journal[1].points[2].y, 4);
    DeleteObject(red);
}

} // namespace
