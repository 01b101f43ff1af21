// Window surfaces: one set of pixels per window handle, shared by its DCs, resized in
// place, dropped with the window; the journal names the window drawn on.
#include "gdi_test_support.h"

#include <qd/gdi_surface.h>
#include <temp_root.h>

#include <gmock/gmock.h>

using namespace gditest;

namespace {

// The handles are plain numbers, not real windows; surfaces are looked up by handle value.
// TearDown drops both because surfaces outlive the DCs drawn through them, and it also runs where
// a test already dropped one or never made one for other.
class WindowSurfaceTest : public qdtest::RootedTest {
protected:
    HWND window = reinterpret_cast<HWND>(0x1001);
    HWND other = reinterpret_cast<HWND>(0x1002);
    void TearDown() override {
        qd::DestroyWindowSurface(window);
        qd::DestroyWindowSurface(other);
    }
};

TEST_F(WindowSurfaceTest, DcsOfOneWindowDrawOnTheSamePixels) {
    HDC first = qd::CreateWindowDC(window, 40, 30);
    ASSERT_NE(first, nullptr);
    // A new surface starts in the window colour.
    EXPECT_EQ(qd::PixelAt(first, 5, 5), GetSysColor(COLOR_WINDOW));
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    RECT area{0, 0, 10, 10};
    FillRect(first, &area, brush);
    EXPECT_TRUE(DeleteDC(first));

    // Deleting the first DC kept the surface, so a second DC for the same window sees the green
    // fill, while other has its own untouched pixels.
    HDC second = qd::CreateWindowDC(window, 40, 30);
    EXPECT_EQ(qd::PixelAt(second, 5, 5), RGB(10, 200, 30));
    HDC elsewhere = qd::CreateWindowDC(other, 40, 30);
    EXPECT_EQ(qd::PixelAt(elsewhere, 5, 5), GetSysColor(COLOR_WINDOW));

    // The surface is a 32-bit bitmap of the size asked for. It stays with the window, so
    // DeleteObject refuses it and it cannot be selected into a memory DC.
    HBITMAP surface = qd::WindowSurface(window);
    BITMAP b{};
    ASSERT_EQ(GetObjectW(surface, sizeof b, &b), int(sizeof b));
    EXPECT_EQ(b.bmWidth, 40);
    EXPECT_EQ(b.bmBitsPixel, 32);
    EXPECT_EQ(qd::PixelAt(surface, 9, 9), RGB(10, 200, 30));
    EXPECT_FALSE(DeleteObject(surface));
    HDC memory = CreateCompatibleDC(second);
    EXPECT_EQ(SelectObject(memory, surface), nullptr);
    DeleteDC(memory);
    DeleteDC(second);
    DeleteDC(elsewhere);
    DeleteObject(brush);
}

TEST_F(WindowSurfaceTest, ResizingKeepsThePixelsThatStillFit) {
    HDC dc = qd::CreateWindowDC(window, 20, 20);
    PatBlt(dc, 0, 0, 20, 20, BLACKNESS);
    DeleteDC(dc);
    // Asking again at 30 by 10 resizes the same surface. The overlap keeps its black, the new
    // column 20 takes the window colour, and row 10, now outside, reads as CLR_INVALID.
    dc = qd::CreateWindowDC(window, 30, 10);
    EXPECT_EQ(qd::PixelAt(dc, 19, 9), RGB(0, 0, 0));
    EXPECT_EQ(qd::PixelAt(dc, 20, 9), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(qd::PixelAt(dc, 5, 10), CLR_INVALID);
    DeleteDC(dc);
}

TEST_F(WindowSurfaceTest, DroppedSurfaceLeavesOpenDcsHarmless) {
    HDC dc = qd::CreateWindowDC(window, 8, 8);
    // After the surface is dropped, the open DC still accepts drawing and deletion; a negative
    // width is then refused with ERROR_INVALID_PARAMETER.
    qd::DestroyWindowSurface(window);
    EXPECT_EQ(qd::WindowSurface(window), nullptr);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 8, 8, WHITENESS));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(qd::CreateWindowDC(window, -1, 8), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WindowSurfaceTest, JournalNamesTheWindowAndTheDeviceArea) {
    HDC dc = qd::CreateWindowDC(window, 50, 50);
    qd::ClearDrawJournal();
    // The viewport origin (10,20) moves the logical corner (1,2) to device (11,22); adding width 3
    // and height 4 gives the far corner (14,26).
    SetViewportOrgEx(dc, 10, 20, nullptr);
    PatBlt(dc, 1, 2, 3, 4, BLACKNESS);
    auto journal = qd::DrawJournal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].call, "PatBlt");
    // The entry names the window, the DC and the window's surface bitmap as target.
    EXPECT_EQ(journal[0].window, window);
    EXPECT_EQ(journal[0].dc, dc);
    EXPECT_EQ(journal[0].target, qd::WindowSurface(window));
    EXPECT_EQ(journal[0].rop, DWORD(BLACKNESS));
    EXPECT_EQ(journal[0].rect.left, 11);
    EXPECT_EQ(journal[0].rect.top, 22);
    EXPECT_EQ(journal[0].rect.right, 14);
    EXPECT_EQ(journal[0].rect.bottom, 26);
    DeleteDC(dc);
}

TEST_F(WindowSurfaceTest, WindowPixelsCopyIntoMemoryDcs) {
    HDC dc = qd::CreateWindowDC(window, 4, 4);
    SetPixel(dc, 2, 3, RGB(50, 60, 70));
    MemoryDc copy(4, 4);
    // BitBlt reads window pixels like any other source DC.
    BitBlt(copy.dc(), 0, 0, 4, 4, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(copy.At(2, 3), RGB(50, 60, 70));
    DeleteDC(dc);
}

} // namespace
