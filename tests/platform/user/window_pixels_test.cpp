// Windows on the gdi layer's pixels: device contexts of windows, the DC owner-drawn items are
// drawn with, a dialog's background and font, and pictures in static controls.
#include "user_test_fixture.h"

#include <qd/gdi_control.h>
#include <qd/gdi_surface.h>

#include <gmock/gmock.h>

using namespace usertest;

namespace {

// WindowPixelsTest adds nothing to UserTest. FillDrawnItems fills each owner-drawn item with
// RGB(0, 128, 255) through the DC in its DRAWITEMSTRUCT, and hands other messages to
// LoggingDialogProc. The tests read pixels back with qd::WindowSurface and qd::PixelAt. They
// compare qd::LiveGdiObjects before and after to show that DCs, fonts and surfaces go away with
// their windows.
class WindowPixelsTest : public UserTest {};

INT_PTR CALLBACK FillDrawnItems(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The brush is made and deleted for each item, so drawing leaves no GDI object behind.
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    return LoggingDialogProc(dialog, message, wParam, lParam);
}

TEST_F(WindowPixelsTest, OwnerDrawnItemsDrawOnTheControlsPixels) {
    HWND dialog = OpenDialog(IDD_OWNER_DRAWN, FillDrawnItems);
    // Pumping delivers WM_DRAWITEM before the pixels are read.
    qd::PumpMessages();
    HWND button = GetDlgItem(dialog, IDC_DRAWN_BUTTON);
    ASSERT_NE(qd::WindowSurface(button), nullptr);
    EXPECT_EQ(qd::PixelAt(qd::WindowSurface(button), 2, 2), RGB(0, 128, 255));
    EXPECT_EQ(qd::PixelAt(qd::WindowSurface(dialog), 1, 1), GetSysColor(COLOR_3DFACE))
        << "the dialog's background";
    DestroyWindow(dialog);
    EXPECT_EQ(qd::WindowSurface(button), nullptr) << "the pixels go with the window";
}

TEST_F(WindowPixelsTest, DcOfAWindowDrawsOnItsClientArea) {
    HWND dialog = OpenDialog(IDD_FORM);
    // Counted before GetDC, so the same count afterwards shows that ReleaseDC gave the DC back.
    size_t objects = qd::LiveGdiObjects();
    HDC dc = GetDC(dialog);
    ASSERT_NE(dc, nullptr);
    SetPixel(dc, 3, 4, RGB(9, 8, 7));
    EXPECT_EQ(ReleaseDC(dialog, dc), 1);
    EXPECT_EQ(qd::PixelAt(qd::WindowSurface(dialog), 3, 4), RGB(9, 8, 7));
    RECT client;
    GetClientRect(dialog, &client);
    BITMAP bitmap;
    GetObjectW(qd::WindowSurface(dialog), sizeof bitmap, &bitmap);
    // The surface is exactly as wide as the client area.
    EXPECT_EQ(bitmap.bmWidth, client.right);
    EXPECT_EQ(qd::LiveGdiObjects(), objects);
}

TEST_F(WindowPixelsTest, DialogFontComesFromTheTemplateAndGoesWithTheDialog) {
    // Counted before the dialog exists, so the template's font must go when the dialog does.
    size_t objects = qd::LiveGdiObjects();
    HWND dialog = OpenDialog(IDD_FORM);
    auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, IDC_NAME, WM_GETFONT, 0, 0)),
              font);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, IDOK, WM_GETFONT, 0, 0)), font);
    LOGFONTW logical{};
    ASSERT_EQ(GetObjectW(font, sizeof logical, &logical), static_cast<int>(sizeof logical));
    EXPECT_EQ(std::u16string(logical.lfFaceName), u"MS Shell Dlg");
    // 9 × 96 / 72 = 12, and the value is negative because it is a character height rather than a
    // cell height.
    EXPECT_EQ(logical.lfHeight, -12) << "9 points at 96 pixels to the inch";
    // 400 is the normal weight.
    EXPECT_EQ(logical.lfWeight, 400);
    DestroyWindow(dialog);
    EXPECT_EQ(qd::LiveGdiObjects(), objects);
}

TEST_F(WindowPixelsTest, PictureStaticLoadsItsBitmapTakesItsSizeAndShowsIt) {
    HWND dialog = OpenDialog(IDD_CLASSIC);
    HWND picture = GetDlgItem(dialog, IDC_BITMAP);
    auto loaded = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(loaded, nullptr) << "\"#1166\" names the module's bitmap 1166";
    RECT client;
    GetClientRect(picture, &client);
    // The client area is the 6 by 4 bitmap plus two pixels in each direction.
    EXPECT_EQ(client.right, 6 + 2);
    EXPECT_EQ(client.bottom, 4 + 2);

    HBITMAP own = CreateBitmap(40, 30, 1, 32, nullptr);
    // STM_SETIMAGE returns the image it replaces.
    EXPECT_EQ(reinterpret_cast<HBITMAP>(
                  SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(own))),
              loaded);
    GetClientRect(picture, &client);
    EXPECT_EQ(client.right, 40 + 2);
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_ICON, 0), 0) << "not a picture of icons";
    // The loaded bitmap goes back before painting, so own is no longer shown when it is deleted
    // below.
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(loaded));
    qd::Paint(dialog);
    EXPECT_EQ(qd::PixelAt(qd::WindowSurface(picture), 0, 0), RGB(255, 0, 0));
    // (5, 3) is the last pixel of the 6 by 4 bitmap.
    EXPECT_EQ(qd::PixelAt(qd::WindowSurface(picture), 5, 3), RGB(0, 0, 255));
    DeleteObject(own);
    // A null instance loads a system icon.
    EXPECT_NE(LoadIconW(nullptr, IDI_WARNING), nullptr);
}

} // namespace
