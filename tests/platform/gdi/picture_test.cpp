// The whole road of a picture: a masked bitmap from resources, rotated text and shapes are
// composed in a memory DC, copied to a window in one blit, and saved as a PNG that shows
// exactly that. The PNG stays in <build>/test-output/gdi/picture.png for a person to open.
#include "gdi_test_support.h"
#include "test_images.h"

#include <qd/gdi_surface.h>
#include <qd/platform.h>
#include <temp_root.h>

#include <gmock/gmock.h>

using namespace gditest;
using ::testing::ElementsAre;

namespace {

// Size of both the window surface and the off-screen canvas; the PNG read back must have exactly
// these dimensions, so the window, the canvas and the PNG always agree.
constexpr int kWidth = 240, kHeight = 140;
// Each layer has a colour of its own, so one pixel read back names the layer that drew it. The
// spot checks below use points that only one layer covers. For example, (5,5) lies outside the
// sheet rectangle 10..130, so it must show the background.
constexpr COLORREF kBackground = RGB(230, 240, 255), kFrame = RGB(20, 20, 20),
                   kSheet = RGB(255, 255, 255), kDisc = RGB(255, 200, 0), kArrow = RGB(0, 150, 80),
                   kText = RGB(0, 0, 160);
// Top-left corner of the masked bitmap. At x ≥ 150 it lies right of the sheet, which ends at x =
// 130, so its transparent pixels must show the background.
constexpr POINT kBitmapAt{150, 20};

class PictureTest : public qdtest::RootedTest {
protected:
    // Loads the module that holds the mask and image resources; if the load fails, the test stops
    // before anything is drawn.
    void SetUp() override {
        module = LoadLibraryW(qd::WindowsPathFromHost(QD_GDI_TEST_MODULE).c_str());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        FreeLibrary(module);
        // The test's CreateWindowDC made a surface for this handle; it is destroyed here even when
        // an assertion ended the test early.
        qd::DestroyWindowSurface(window);
    }

    // Paints the background, a framed sheet, a disc on the sheet and a triangle with no outline.
    // This order gives journal entries 0 to 3: FillRect, Rectangle, Ellipse, Polygon.
    void DrawShapes(HDC dc) {
        RECT all{0, 0, kWidth, kHeight};
        HBRUSH background = CreateSolidBrush(kBackground);
        FillRect(dc, &all, background);
        HPEN frame = CreatePen(PS_SOLID, 2, kFrame);
        HBRUSH sheet = CreateSolidBrush(kSheet), disc = CreateSolidBrush(kDisc),
               arrow = CreateSolidBrush(kArrow);
        // Keeps the DC's own pen and brush so they can be selected back before the created objects
        // are deleted; no object made here stays selected in the canvas DC.
        HGDIOBJ oldPen = SelectObject(dc, frame), oldBrush = SelectObject(dc, sheet);
        Rectangle(dc, 10, 10, 130, 130);
        SelectObject(dc, disc);
        Ellipse(dc, 30, 30, 70, 70);
        SelectObject(dc, arrow);
        // The null pen leaves the triangle with no outline, so every pixel of it is kArrow,
        // including the spot checked at (190,110).
        SelectObject(dc, GetStockObject(NULL_PEN));
        const POINT triangle[3] = {{150, 120}, {230, 120}, {190, 70}};
        Polygon(dc, triangle, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        // All five created objects are deleted, so the live-object count checked at the end of the
        // test is the same as at the start.
        for (HGDIOBJ o :
             {HGDIOBJ(background), HGDIOBJ(frame), HGDIOBJ(sheet), HGDIOBJ(disc), HGDIOBJ(arrow)})
            DeleteObject(o);
    }

    // Draws a bitmap with transparent areas in two passes. SRCAND with the mask keeps the target
    // where the mask is white and makes it black where the mask is black. SRCINVERT then XORs the
    // image over that. These become journal entries 4 and 5, which carry the resource ids.
    void DrawMaskedBitmap(HDC dc) {
        HDC work = CreateCompatibleDC(dc);
        HBITMAP mask = LoadBitmapW(module, MAKEINTRESOURCEW(kMaskId));
        HBITMAP image = LoadBitmapW(module, MAKEINTRESOURCEW(kImageId));
        HGDIOBJ old = SelectObject(work, mask);
        BitBlt(dc, kBitmapAt.x, kBitmapAt.y, kImageWidth, kImageHeight, work, 0, 0, SRCAND);
        SelectObject(work, image);
        BitBlt(dc, kBitmapAt.x, kBitmapAt.y, kImageWidth, kImageHeight, work, 0, 0, SRCINVERT);
        // Selects the work DC's own bitmap back so that neither loaded bitmap is still selected
        // when it is deleted.
        SelectObject(work, old);
        DeleteObject(mask);
        DeleteObject(image);
        DeleteDC(work);
    }

    void DrawRotatedText(HDC dc) {
        // A height of -18 asks for a character height of 18. Escapement and orientation are in
        // tenths of a degree, so 450 turns the text 45° and makes it rise to the right. Journal
        // entry 6 records this 450.
        HFONT font = CreateFontW(-18, 0, 450, 450, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 VARIABLE_PITCH | FF_SWISS, u"Arial");
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, kText);
        // Transparent mode leaves the pixels between strokes as the layers below, so only glyph
        // pixels take kText, which the quadrant count below relies on.
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, 30, 115, u"DRAFT", 5);
        SelectObject(dc, old);
        DeleteObject(font);
    }

    HMODULE module = nullptr;
    // A fixed handle value that names the window surface. CreateWindowDC creates the surface for
    // it, and journal entry 7 must record it as the target window.
    HWND window = reinterpret_cast<HWND>(0x4001);
};

TEST_F(PictureTest, ComposedPictureReachesTheWindowAndThePngUnchanged) {
    // Live GDI object count before anything is created; the last check compares against it to
    // catch a leak anywhere in the path.
    size_t objects = qd::LiveGdiObjects();
    HDC screen = qd::CreateWindowDC(window, kWidth, kHeight);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(memory, canvas);
    // Cleared after the DCs and the canvas exist, so the journal holds only the eight calls listed
    // below.
    qd::ClearDrawJournal();
    DrawShapes(memory);
    DrawMaskedBitmap(memory);
    DrawRotatedText(memory);
    // One SRCCOPY blit carries the whole composed canvas to the window; this is journal entry 7.
    ASSERT_TRUE(BitBlt(screen, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY));

    std::string folder = std::string(QD_TEST_BINARY_DIR) + "/test-output/gdi";
    qdtest::MakeDirs(folder);
    std::string path = folder + "/picture.png";
    // The window's surface is saved, not the memory DC, so the PNG shows what the blit delivered.
    ASSERT_TRUE(qd::SavePng(qd::WindowSurface(window), path));
    PngImage png;
    ASSERT_TRUE(ReadPng(path, png));
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
    // Every PNG pixel must equal the same canvas pixel. This proves that the blit and the save
    // changed nothing; the checks that follow only confirm that the layers are where they belong.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(png.At(x, y), qd::PixelAt(memory, x, y)) << x << "," << y;

    // The layers, where nothing else covers them.
    EXPECT_EQ(png.At(5, 5), kBackground);
    EXPECT_EQ(png.At(10, 60), kFrame);
    EXPECT_EQ(png.At(100, 20), kSheet);
    EXPECT_EQ(png.At(50, 50), kDisc);
    EXPECT_EQ(png.At(190, 110), kArrow);
    // Inside the bitmap's rectangle, the mask decides each pixel: opaque pixels show the image's
    // colour, and the others show the background left by the first pass.
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x)
            ASSERT_EQ(png.At(kBitmapAt.x + x, kBitmapAt.y + y),
                      Opaque(x, y) ? ImageColor(x, y) : kBackground);
    // The text rises from its reference point to the upper right, over the sheet.
    int below = 0, above = 0;
    // The grid is split at x = 60 and y = 85. "below" counts text pixels with x < 60 and y > 85,
    // and "above" counts those with x ≥ 60 and y ≤ 85; pixels in the other two quadrants add 0.
    // For example, (40,100) adds 1 to below, and (40,50) adds nothing. Both counts passing 10
    // means the text runs from lower left to upper right.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (png.At(x, y) == kText)
                (x < 60 ? below : above) += (x < 60) == (y > 85);
    EXPECT_GT(below, 10);
    EXPECT_GT(above, 10);

    std::vector<std::string> calls;
    for (auto& record : qd::DrawJournal())
        calls.push_back(record.call);
    // Drawing order, then the final blit. The index checks below (4 and 5 the blits, 6 the text, 7
    // the window blit) depend on this order.
    EXPECT_THAT(calls, ElementsAre("FillRect", "Rectangle", "Ellipse", "Polygon", "BitBlt",
                                   "BitBlt", "TextOutW", "BitBlt"));
    auto journal = qd::DrawJournal();
    EXPECT_EQ(journal[4].sourceId, kMaskId);
    EXPECT_EQ(journal[4].rop, DWORD(SRCAND));
    EXPECT_EQ(journal[5].sourceId, kImageId);
    EXPECT_EQ(journal[5].rop, DWORD(SRCINVERT));
    EXPECT_EQ(journal[6].text, u"DRAFT");
    EXPECT_EQ(journal[6].escapement, 450);
    EXPECT_EQ(journal[6].textColor, kText);
    EXPECT_EQ(journal[7].window, window);
    EXPECT_EQ(journal[7].source, canvas);
    EXPECT_EQ(journal[7].rop, DWORD(SRCCOPY));
    // Entries 0 to 6 were drawn into the canvas bitmap selected in the memory DC; only entry 7
    // reaches the window.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(journal[i].target, canvas) << i;

    // The canvas is deselected before it is deleted, then both DCs go, so the count can return to
    // its starting value.
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    DeleteDC(screen);
    EXPECT_EQ(qd::LiveGdiObjects(), objects);
}

} // namespace
