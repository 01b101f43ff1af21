// Bitmaps and icons from a module's .rc resources and from .bmp files, and stock icons.
#include "gdi_test_support.h"
#include "test_images.h"

#include <qd/platform.h>
#include <temp_root.h>

#include <gmock/gmock.h>

#include <functional>

using namespace gditest;

namespace {

class ResourcesTest : public qdtest::RootedTest {
protected:
    void SetUp() override {
        // The module holds every numbered and named resource used by these tests; without it each
        // test stops here.
        module = LoadLibraryW(qd::WindowsPathFromHost(QD_GDI_TEST_MODULE).c_str());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override { FreeLibrary(module); }

    // Every pixel of a bitmap against what the picture should show.
    void ExpectPixels(HBITMAP bitmap, int width, int height,
                      const std::function<COLORREF(int, int)>& expected) {
        // Stops at the first wrong pixel and reports its coordinates. An ASSERT in a helper
        // returns only from the helper, and the calling test goes on.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(qd::PixelAt(bitmap, x, y), expected(x, y)) << x << "," << y;
    }

    HMODULE module = nullptr;
};

struct BitmapCase {
    const char* name;
    int id;
    int width, height, bpp;
    // Expected colour at each (x, y) of the loaded bitmap; bpp is the bits per pixel the loaded
    // bitmap must report.
    std::function<COLORREF(int, int)> expected;
};

void PrintTo(const BitmapCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourceBitmaps : public ResourcesTest, public ::testing::WithParamInterface<BitmapCase> {};

TEST_P(ResourceBitmaps, LoadBitmapGivesTheResourcesPixels) {
    const BitmapCase& c = GetParam();
    HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(c.id));
    ASSERT_NE(bitmap, nullptr);
    BITMAP b{};
    // GetObjectW returns the number of bytes it filled in, so a full BITMAP means the handle is a
    // live bitmap.
    ASSERT_EQ(GetObjectW(bitmap, sizeof b, &b), int(sizeof b));
    EXPECT_EQ(b.bmWidth, c.width);
    EXPECT_EQ(b.bmHeight, c.height);
    EXPECT_EQ(b.bmBitsPixel, c.bpp);
    ExpectPixels(bitmap, c.width, c.height, c.expected);
    EXPECT_TRUE(DeleteObject(bitmap));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ResourceBitmaps,
    ::testing::Values(
        BitmapCase{"Image24", kImageId, kImageWidth, kImageHeight, 32, ImageColor},
        BitmapCase{"MaskIsMonochrome", kMaskId, kImageWidth, kImageHeight, 1,
                   [](int x, int y) { return Opaque(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255); }},
        BitmapCase{"Palette8", kPalette8Id, kPalette8Width, kPalette8Height, 32,
                   [](int x, int y) { return kPalette8Colors[Palette8Index(x, y)]; }},
        BitmapCase{"Indexed4", kIndexed4Id, kIndexed4Width, kIndexed4Height, 32,
                   [](int x, int) { return Indexed4Color(x); }},
        BitmapCase{"TopDown32", kTopDownId, kTopDownSize, kTopDownSize, 32, TopDownColor}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, NamedResourcesAndMissingOnes) {
    // A resource found by its string name, checked at the top-left of the opaque area, where the
    // picture is green.
    HBITMAP named = LoadBitmapW(module, u"picture");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(qd::PixelAt(named, kOpaque.left, kOpaque.top), RGB(0, 255, 0));
    DeleteObject(named);
    // An unknown id fails with ERROR_RESOURCE_NAME_NOT_FOUND, a null module finds no bitmap, and
    // asking for a cursor under a bitmap's id finds nothing.
    EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(999)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(kImageId)), nullptr);
    EXPECT_EQ(LoadImageW(module, MAKEINTRESOURCEW(kImageId), IMAGE_CURSOR, 0, 0, 0), nullptr);
}

TEST_F(ResourcesTest, LoadImageKeepsTheDibFormatOrStretches) {
    auto dib = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(kPalette8Id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(dib, nullptr);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(dib, sizeof section, &section), int(sizeof section));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 8);
    EXPECT_NE(section.dsBm.bmBits, nullptr);
    // The first byte holds the index of the first pixel of the bottom row (y = height - 1), as in
    // a bottom-up DIB.
    EXPECT_EQ(static_cast<BYTE*>(section.dsBm.bmBits)[0], Palette8Index(0, kPalette8Height - 1));
    ExpectPixels(dib, kPalette8Width, kPalette8Height,
                 [](int x, int y) { return kPalette8Colors[Palette8Index(x, y)]; });
    DeleteObject(dib);

    auto big = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(kImageId), IMAGE_BITMAP, 48, 32, 0));
    BITMAP b{};
    GetObjectW(big, sizeof b, &b);
    EXPECT_EQ(b.bmWidth, 48);
    EXPECT_EQ(qd::PixelAt(big, 2 * kOpaque.left + 1, 2 * kOpaque.top + 1), RGB(0, 255, 0));
    DeleteObject(big);
}

TEST_F(ResourcesTest, LoadImageReadsBmpFiles) {
    // A file path goes to LoadImageW with a null module and LR_LOADFROMFILE; it must give the same
    // pixels as the resource.
    std::u16string path = qd::WindowsPathFromHost(std::string(QD_GDI_TEST_IMAGES) + "/image.bmp");
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bitmap, nullptr);
    ExpectPixels(bitmap, kImageWidth, kImageHeight, ImageColor);
    DeleteObject(bitmap);

    std::string broken = root.path() + "/broken.bmp";
    // Starts with "BM" but is far too short for a bitmap, so the load fails with
    // ERROR_INVALID_DATA rather than ERROR_FILE_NOT_FOUND.
    qdtest::WriteHostFile(broken, "BM not really a bitmap at all, far too short");
    EXPECT_EQ(LoadImageW(nullptr, qd::WindowsPathFromHost(broken).c_str(), IMAGE_BITMAP, 0, 0,
                         LR_LOADFROMFILE),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    EXPECT_EQ(LoadImageW(nullptr, u"Z:\\no\\such.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(ResourcesTest, MaskAndImageFromResourcesDrawTransparentlyAndAreJournalled) {
    const COLORREF background = RGB(40, 80, 120);
    MemoryDc target(kImageWidth, kImageHeight, background);
    HDC work = CreateCompatibleDC(target.dc());
    HBITMAP mask = LoadBitmapW(module, MAKEINTRESOURCEW(kMaskId));
    HBITMAP image = LoadBitmapW(module, MAKEINTRESOURCEW(kImageId));
    // Cleared after both loads, so the journal holds only the two blits.
    qd::ClearDrawJournal();
    HGDIOBJ old = SelectObject(work, mask);
    BitBlt(target.dc(), 0, 0, kImageWidth, kImageHeight, work, 0, 0, SRCAND);
    SelectObject(work, image);
    BitBlt(target.dc(), 0, 0, kImageWidth, kImageHeight, work, 0, 0, SRCINVERT);
    SelectObject(work, old);
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x)
            ASSERT_EQ(target.At(x, y), Opaque(x, y) ? ImageColor(x, y) : background);
    auto journal = qd::DrawJournal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].sourceId, kMaskId);
    EXPECT_EQ(journal[0].rop, DWORD(SRCAND));
    // The journal records both the source bitmap handle and the resource id it came from.
    EXPECT_EQ(journal[0].source, mask);
    EXPECT_EQ(journal[1].sourceId, kImageId);
    EXPECT_EQ(journal[1].rop, DWORD(SRCINVERT));
    DeleteObject(mask);
    DeleteObject(image);
    DeleteDC(work);
}

// A module's bitmap loaded again and again, while the module stays loaded: every load is a
// bitmap of its own with the resource's pixels, whatever was drawn into the others, in the
// format and size that this load asks for.
TEST_F(ResourcesTest, EveryLoadOfAResourceBitmapIsABitmapOfItsOwn) {
    HBITMAP first = LoadBitmapW(module, MAKEINTRESOURCEW(kImageId));
    ASSERT_NE(first, nullptr);
    HDC paint = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(paint, first);
    // Whitens the first loaded copy. The second load must not show this, which proves the loads do
    // not share pixels.
    PatBlt(paint, 0, 0, kImageWidth, kImageHeight, WHITENESS);
    SelectObject(paint, old);

    HBITMAP second = LoadBitmapW(module, MAKEINTRESOURCEW(kImageId));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    ExpectPixels(second, kImageWidth, kImageHeight, ImageColor);
    EXPECT_EQ(qd::PixelAt(first, 0, 0), RGB(255, 255, 255));
    // Deleting the first copy must leave the second whole.
    EXPECT_TRUE(DeleteObject(first));
    ExpectPixels(second, kImageWidth, kImageHeight, ImageColor);

    MemoryDc target(kImageWidth, kImageHeight);
    old = SelectObject(paint, second);
    qd::ClearDrawJournal();
    BitBlt(target.dc(), 0, 0, kImageWidth, kImageHeight, paint, 0, 0, SRCCOPY);
    ASSERT_EQ(qd::DrawJournal().size(), 1u);
    // A bitmap keeps its resource id through a blit from a DC, so the journal can name kImageId.
    EXPECT_EQ(qd::DrawJournal()[0].sourceId, kImageId);
    SelectObject(paint, old);
    DeleteDC(paint);
    DeleteObject(second);

    auto big = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(kImageId), IMAGE_BITMAP, 48, 32, 0));
    BITMAP b{};
    ASSERT_EQ(GetObjectW(big, sizeof b, &b), int(sizeof b));
    EXPECT_EQ(b.bmWidth, 48);
    EXPECT_EQ(b.bmHeight, 32);
    DeleteObject(big);

    HBITMAP plain = LoadBitmapW(module, MAKEINTRESOURCEW(kPalette8Id));
    auto dib = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(kPalette8Id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    GetObjectW(plain, sizeof b, &b);
    // LoadBitmapW turns the 8-bit resource into 32 bits, while the DIB-section load of the same id
    // keeps 8.
    EXPECT_EQ(b.bmBitsPixel, 32);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(dib, sizeof section, &section), int(sizeof section));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 8);
    DeleteObject(plain);
    DeleteObject(dib);
}

// On a palette screen a resource bitmap is in the screen's format, even after loads on a
// true-colour screen, and the other way round.
TEST_F(ResourcesTest, ResourceBitmapsFollowTheScreensFormat) {
    // The order 32, 8, 32 checks the switch in both directions. The green opaque pixel must
    // survive the 8-bit format.
    for (int bits : {32, 8, 32}) {
        ASSERT_TRUE(qd::SetScreenBitsPerPixel(bits));
        HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(kImageId));
        BITMAP b{};
        ASSERT_EQ(GetObjectW(bitmap, sizeof b, &b), int(sizeof b));
        EXPECT_EQ(b.bmBitsPixel, bits);
        EXPECT_EQ(qd::PixelAt(bitmap, kOpaque.left, kOpaque.top), RGB(0, 255, 0)) << bits;
        DeleteObject(bitmap);
    }
}

TEST_F(ResourcesTest, IconsFromTheModuleDrawOverTheBackground) {
    auto icon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, kIconSize, kIconSize, 0));
    ASSERT_NE(icon, nullptr);
    const COLORREF background = RGB(250, 240, 230);
    MemoryDc target(40, 40, background);
    qd::ClearDrawJournal();
    ASSERT_TRUE(DrawIconEx(target.dc(), 10, 10, icon, 0, 0, 0, nullptr, DI_NORMAL));
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            bool opaque = x >= kIconOpaque.left && x < kIconOpaque.right && y >= kIconOpaque.top &&
                          y < kIconOpaque.bottom;
            // Only pixels inside kIconOpaque take the icon colour; the rest of the icon's square
            // keeps the background.
            ASSERT_EQ(target.At(10 + x, 10 + y), opaque ? kIconColor : background) << x << "," << y;
        }
    auto journal = qd::DrawJournal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].sourceId, kIconId);
    // The journal rectangle covers the drawn icon, so its right edge is 10 + kIconSize.
    EXPECT_EQ(journal[0].rect.right, 10 + kIconSize);

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // The mask is white at (0,0), where the icon is transparent.
    EXPECT_EQ(qd::PixelAt(info.hbmMask, 0, 0), RGB(255, 255, 255));
    HICON copy = CreateIconIndirect(&info);
    ASSERT_NE(copy, nullptr);
    // GetIconInfo hands back mask and colour bitmaps that the caller must delete;
    // CreateIconIndirect has already made its icon from them.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    target.Fill(background);
    // Drawn at 32 x 32, so the expected point is again 2 × corner + 1 inside the scaled opaque
    // area, while (1,1) stays transparent.
    DrawIconEx(target.dc(), 0, 0, copy, 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(target.At(2 * kIconOpaque.left + 1, 2 * kIconOpaque.top + 1), kIconColor);
    EXPECT_EQ(target.At(1, 1), background);
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_TRUE(DestroyIcon(icon));
    // The icon was already destroyed, so a second DestroyIcon fails.
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST_F(ResourcesTest, StockIconsAreSharedAndDrawnWithTransparentCorners) {
    const COLORREF background = RGB(1, 2, 3);
    MemoryDc target(32, 32, background);
    struct {
        LPCWSTR id;
        COLORREF inside;
    } icons[] = {{IDI_ERROR, RGB(204, 0, 0)},
                 {IDI_WARNING, RGB(255, 204, 0)},
                 {IDI_INFORMATION, RGB(0, 70, 200)},
                 {IDI_QUESTION, RGB(0, 70, 200)},
                 {IDI_APPLICATION, RGB(255, 255, 255)}};
    for (auto& expected : icons) {
        auto icon =
            static_cast<HICON>(LoadImageW(nullptr, expected.id, IMAGE_ICON, 0, 0, LR_SHARED));
        ASSERT_NE(icon, nullptr);
        // LR_SHARED gives the same handle for a second load of the same stock icon.
        EXPECT_EQ(LoadImageW(nullptr, expected.id, IMAGE_ICON, 0, 0, LR_SHARED), icon);
        target.Fill(background);
        qd::ClearDrawJournal();
        ASSERT_TRUE(
            DrawIconEx(target.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE));
        // The corner is transparent, so it keeps the background, and more than 50 pixels must take
        // the icon's main colour.
        EXPECT_EQ(target.At(0, 0), background);
        EXPECT_GT(CountPixels(target.dc(), RECT{0, 0, 32, 32}, expected.inside), 50);
        // For a stock icon the journal records the low word of its id as the source id.
        EXPECT_EQ(qd::DrawJournal()[0].sourceId, LOWORD(reinterpret_cast<ULONG_PTR>(expected.id)));
        EXPECT_TRUE(DestroyIcon(icon));
        // Destroying a shared stock icon succeeds, yet the handle still draws afterwards, here at
        // 16 x 16.
        EXPECT_TRUE(DrawIconEx(target.dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
    }
    // Id 1 names no stock icon, so the shared load returns null.
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_SHARED), nullptr);
}

} // namespace
