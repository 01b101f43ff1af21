/*
 * Paints the Quality page's picture. An off-screen panel is whitened inside a 2-pixel inset. When
 * the context has document settings, the exposure mode's picture is drawn over its mask, and the
 * panel is then copied to the target DC. ExposureImage picks the bitmap number from the exposure
 * mode, and DrawExposurePicture derives the grey or colour image and the mask from it.
 */
#include "quality_picture.h"

#include "preview/picture_bitmaps.h"

#include <cstdlib>

namespace {

constexpr int kInset = 2;
constexpr int kTopBand = 27;
constexpr int kFirstExposureImage = 501;
constexpr int kGreySelected = 1;

// The colour image of each exposure mode is 501 + 3 (mode - 1), its grey image one higher
// and its mask two higher; modes outside 1 to 5 show the document picture.
int ExposureImage(const DocSettings& settings) {
    int exposure = settings.Exposure;
    if (exposure < 2 || exposure > 5)
        exposure = 1;
    return kFirstExposureImage + 3 * (exposure - 1);
}

} // namespace

void DrawExposurePicture(HDC dc, const RECT& area, const DocSettings& settings) {
    int colourImage = ExposureImage(settings);
    // SelectColor 1 takes the grey image just after the colour one; both share the same mask.
    LibraryBitmap image(colourImage + (settings.SelectColor == kGreySelected ? 1 : 0));
    LibraryBitmap mask(colourImage + 2);
    // If either bitmap fails to load, the area keeps only its white fill.
    if (!image || !mask)
        return;
    SIZE size = image.Size();
    // For example, a 200 by 150 area with a 100 by 80 image gives x = 50 and y = 27 + (150 - 80 -
    // 27) / 2 = 48.
    int x = area.left + (std::abs(area.right - area.left) - size.cx) / 2;
    int y = area.top + kTopBand + (std::abs(area.bottom - area.top) - size.cy - kTopBand) / 2;
    BlitMasked(dc, image.Handle(), mask.Handle(), x, y);
}

void PaintQualityPicture(HDC dc, const RECT& item, const PageContext* context) {
    OffscreenPanel panel(dc, item);
    if (!panel)
        return;
    RECT inner = item;
    InflateRect(&inner, -kInset, -kInset);
    PatBlt(panel.Dc(), inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top,
           WHITENESS);
    SetStretchBltMode(panel.Dc(), COLORONCOLOR);
    if (const DocSettings* settings = GetDocSettings(context))
        DrawExposurePicture(panel.Dc(), inner, *settings);
    panel.Finish();
}
