// The Quality page's picture: which picture the exposure mode and colour choose, where it
// sits in the panel, and the white panel when the library lacks it.
#include "../picture_fixture.h"

#include "preview/picture_bitmaps.h"
#include "settings/module_state.h"

#include <page_template_ids.h>

namespace qdtest {
namespace {

class QualityPictureTest : public PictureTest {};

TEST_F(QualityPictureTest, TheExposureAndColourChooseThePictureOverItsMask) {
    struct Case {
        uint8_t exposure;
        uint8_t selectColor;
        WORD image;
        WORD mask;
    };
    // Exposures 0 and 1 give the same picture. The out-of-range 9 in colour 1 gives 502 over mask
    // 503. With exposure 5, colour 2 gives the same pair as colour 0.
    for (Case c :
         {Case{1, 0, 501, 503}, Case{0, 0, 501, 503}, Case{9, 1, 502, 503}, Case{2, 0, 504, 506},
          Case{3, 1, 508, 509}, Case{4, 1, 511, 512}, Case{5, 0, 513, 515}, Case{5, 2, 513, 515}}) {
        host.settings.Exposure = c.exposure;
        host.settings.SelectColor = c.selectColor;
        PaintPanel(IDD_QUALITY);
        std::vector<LibraryBlit> blits = LibraryBlits();
        // Exactly two blits: the mask ANDed first, then the picture XORed onto the same rectangle.
        ASSERT_EQ(blits.size(), 2u) << int(c.exposure) << " " << int(c.selectColor);
        EXPECT_EQ(blits[0].id, c.mask);
        EXPECT_EQ(blits[0].rop, DWORD{SRCAND});
        EXPECT_EQ(blits[1].id, c.image);
        EXPECT_EQ(blits[1].rop, DWORD{SRCINVERT});
        EXPECT_TRUE(EqualRect(&blits[0].place, &blits[1].place));
    }
}

TEST_F(QualityPictureTest, ThePictureIsCentredBelowTheTopBandInsideTheFrame) {
    host.settings.Exposure = 1;
    host.settings.SelectColor = 0;
    LibraryBitmap picture(501);
    ASSERT_TRUE(picture);
    SIZE size = picture.Size();
    for (RECT item : {RECT{0, 0, 200, 250}, RECT{0, 0, 131, 171}}) {
        PaintPanel(IDD_QUALITY, item);
        std::vector<LibraryBlit> blits = LibraryBlits();
        ASSERT_EQ(blits.size(), 2u);
        // The same layout as the page preview: a 2-pixel frame and a 27-pixel top band. For the
        // 131 x 171 item, width 127 and height 167 are left to centre in.
        int width = item.right - 4, height = item.bottom - 4;
        int x = 2 + (width - size.cx) / 2;
        int y = 2 + 27 + (height - size.cy - 27) / 2;
        RECT expected{x, y, x + size.cx, y + size.cy};
        EXPECT_TRUE(EqualRect(&blits[1].place, &expected)) << item.right;
        // White inside the picture shows the sheet. A non-black centre shows that mask and picture
        // line up without leaving a hole.
        EXPECT_EQ(Pixel(x + 2, y + size.cy - 2), RGB(255, 255, 255)) << "the sheet is white";
        EXPECT_NE(Pixel(x + size.cx / 2, y + size.cy / 2), RGB(0, 0, 0)) << "no hole";
        // The frame's top-left uses the button-shadow colour and its bottom-right the 3D-light
        // colour.
        EXPECT_EQ(Pixel(1, 1), GetSysColor(COLOR_BTNSHADOW)) << "the frame";
        EXPECT_EQ(Pixel(item.right - 1, item.bottom - 1), GetSysColor(COLOR_3DLIGHT));
    }
}

TEST_F(QualityPictureTest, GreyDocumentsShowTheGreyPicture) {
    host.settings.Exposure = 2;
    host.settings.SelectColor = 1;
    PaintPanel(IDD_QUALITY);
    std::vector<LibraryBlit> blits = LibraryBlits();
    ASSERT_EQ(blits.size(), 2u);
    // Every third pixel of the picture must be grey, with equal red, green and blue.
    for (int y = blits[1].place.top; y < blits[1].place.bottom; y += 3)
        for (int x = blits[1].place.left; x < blits[1].place.right; x += 3) {
            COLORREF c = Pixel(x, y);
            ASSERT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c))
                << x << "," << y;
        }
}

TEST_F(QualityPictureTest, AMissingPictureLeavesThePanelWhiteInsideItsFrame) {
    // With a library holding no pictures, nothing is blitted, the inside stays white and no GDI
    // object is left behind.
    SetImageModule(templates); // a library without the pictures
    size_t objects = qd::LiveGdiObjects();
    PaintPanel(IDD_QUALITY);
    EXPECT_TRUE(LibraryBlits().empty());
    for (POINT p : {POINT{5, 5}, POINT{100, 125}, POINT{194, 244}})
        EXPECT_EQ(Pixel(p.x, p.y), RGB(255, 255, 255)) << p.x << "," << p.y;
    EXPECT_EQ(qd::LiveGdiObjects(), objects) << "every bitmap and DC freed";
}

} // namespace
} // namespace qdtest
