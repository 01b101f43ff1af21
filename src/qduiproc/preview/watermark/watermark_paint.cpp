/*
 * Paints the watermark preview control. The page rectangle is first fitted to the control, and the
 * picture is drawn into a 24-bit DIB section the size of the control's client area. The result is
 * copied to the control, through a palette built for the watermark colour on 8-bit displays.
 * DrawPreview draws the page and the overlay marks in pixels. It then maps the page's size in
 * points onto its pixel rectangle and clips 10 points inside it before the text is drawn.
 */
#include "watermark_preview.h"

#include "watermark_text.h"

#include "preview/picture_panel.h"

#include <cstring>

namespace {

constexpr int kClipInset = 10; // points kept clear round the page's edge
constexpr int kPaletteEntries = 256;
// The SelectColor value for grayscale, which draws the overlay marks in grey.
constexpr uint8_t kGrayscale = 1;

// The 24-bit picture the preview is drawn into before it reaches the control.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    void* bits = nullptr;
    BITMAPINFO info{};
};

// Width and height come from right and bottom alone, since a client rectangle starts at 0, 0.
bool MakeCanvas(HDC controlDc, const RECT& client, Canvas* canvas) {
    BITMAPINFOHEADER& header = canvas->info.bmiHeader;
    header.biSize = sizeof header;
    header.biWidth = client.right;
    // A positive height makes the DIB bottom-up; GDI drawing into the DC is unaffected.
    header.biHeight = client.bottom; // bottom-up
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    canvas->dc = CreateCompatibleDC(controlDc);
    if (!canvas->dc)
        return false;
    canvas->bitmap =
        CreateDIBSection(canvas->dc, &canvas->info, DIB_RGB_COLORS, &canvas->bits, nullptr, 0);
    // On failure the DC is deleted here, so the caller has nothing to free.
    if (!canvas->bitmap) {
        DeleteDC(canvas->dc);
        return false;
    }
    canvas->oldBitmap = SelectObject(canvas->dc, canvas->bitmap);
    return true;
}

void FreeCanvas(Canvas& canvas) {
    // The original bitmap is selected back first, since a bitmap still selected into a DC cannot
    // be deleted.
    SelectObject(canvas.dc, canvas.oldBitmap);
    DeleteObject(canvas.bitmap);
    DeleteDC(canvas.dc);
}

// The page: a white sheet with a black outline.
void DrawPage(HDC dc, const RECT& page) {
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, page.left, page.top, page.right, page.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void DrawCornerMark(HDC dc, POINT corner, int towardsX, int towardsY) {
    MoveToEx(dc, corner.x, corner.y, nullptr);
    LineTo(dc, towardsX, corner.y);
    MoveToEx(dc, corner.x, corner.y, nullptr);
    LineTo(dc, corner.x, towardsY);
}

// The marks of an overlay form kept on the printer's disk: an L at each corner of the page.
void DrawPreviewMarks(HDC dc, const DocSettings& settings, const RECT& page,
                      const PageContext* context) {
    // Marks appear only when the document names an overlay and the printer has its hard disk
    // installed.
    if (settings.OverlayName[0] == 0 || !IsHardDiskInstalled(context))
        return;
    COLORREF colour = settings.SelectColor == kGrayscale ? RGB(128, 128, 128) : RGB(0, 0, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    const LONG l = page.left, t = page.top, r = page.right, b = page.bottom;
    // Each L starts 5 pixels in from the side and 8 from the top or bottom, with 12-pixel arms
    // along each edge. The marks are drawn in pixels, before the mapping to points is set.
    DrawCornerMark(dc, POINT{l + 5, t + 8}, l + 17, t + 20);
    DrawCornerMark(dc, POINT{r - 5, t + 8}, r - 17, t + 20);
    DrawCornerMark(dc, POINT{l + 5, b - 8}, l + 17, b - 20);
    DrawCornerMark(dc, POINT{r - 5, b - 8}, r - 17, b - 20);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The page, its marks and, mapped in points and clipped short of the page's edge, the
// watermark.
void DrawPreview(const WatermarkPreview& preview, HDC dc, const RECT& client,
                 const DocSettings* settings, const PageContext* context) {
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    SelectObject(dc, oldBrush);
    DrawPanelFrame(dc, client);
    // The saved state lets the map mode, extents, origin and clip region be restored after
    // drawing.
    int state = SaveDC(dc);
    // Switching from MM_TEXT to MM_ANISOTROPIC keeps the 1:1 extents, so the page and marks are
    // still drawn in pixels.
    SetMapMode(dc, MM_ANISOTROPIC);
    const RECT& page = preview.PagePixels;
    DrawPage(dc, page);
    if (settings) {
        DrawPreviewMarks(dc, *settings, page, context);
        const RECT& points = preview.PagePoints;
        // From here one logical unit is one point of the page: the page's size in points spans its
        // pixel rectangle, with the origin at its top-left corner.
        SetWindowExtEx(dc, points.right, points.bottom, nullptr);
        SetViewportExtEx(dc, page.right - page.left, page.bottom - page.top, nullptr);
        SetViewportOrgEx(dc, page.left, page.top, nullptr);
        // The clip is in logical units, so the 10-point margin scales with the page.
        IntersectClipRect(dc, kClipInset, kClipInset, points.right - kClipInset,
                          points.bottom - kClipInset);
        DrawWatermarkText(preview, dc, *settings);
    }
    RestoreDC(dc, state);
}

PALETTEENTRY Entry(COLORREF colour) {
    return PALETTEENTRY{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
}

// On a palette display: the system's colours with white, the watermark's colour and its tint
// in the last three entries.
HPALETTE MakePreviewPalette(HDC controlDc, COLORREF colour) {
    // LOGPALETTE already holds one entry itself, hence one fewer is added.
    auto* log = static_cast<LOGPALETTE*>(
        LocalAlloc(LPTR, sizeof(LOGPALETTE) + (kPaletteEntries - 1) * sizeof(PALETTEENTRY)));
    if (!log)
        return nullptr;
    log->palVersion = 0x300;
    log->palNumEntries = kPaletteEntries;
    // The first 253 entries copy the system palette, with their flags cleared.
    GetSystemPaletteEntries(controlDc, 0, kPaletteEntries - 3, log->palPalEntry);
    for (int i = 0; i < kPaletteEntries - 3; ++i)
        log->palPalEntry[i].peFlags = 0;
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    log->palPalEntry[253] = Entry(RGB(255, 255, 255));
    log->palPalEntry[254] = Entry(RGB(r, g, b));
    // The tint lies halfway toward white; for example, red (255, 0, 0) gives (252, 125, 125).
    log->palPalEntry[255] = Entry(RGB(r / 2 + 125, g / 2 + 125, b / 2 + 125));
    HPALETTE palette = CreatePalette(log);
    LocalFree(log);
    return palette;
}

void CopyThroughPalette(HDC controlDc, const RECT& client, const Canvas& canvas, COLORREF colour) {
    HPALETTE palette = MakePreviewPalette(controlDc, colour);
    if (!palette)
        return;
    // The palette is selected as a background palette; the old one is selected and realized again
    // afterwards.
    HPALETTE old = SelectPalette(controlDc, palette, TRUE);
    RealizePalette(controlDc);
    int oldMode = SetStretchBltMode(controlDc, COLORONCOLOR);
    // The DIB bits are drawn straight from the section at the same size.
    StretchDIBits(controlDc, 0, 0, client.right, client.bottom, 0, 0, client.right, client.bottom,
                  canvas.bits, &canvas.info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(controlDc, oldMode);
    SelectPalette(controlDc, old, TRUE);
    RealizePalette(controlDc);
    DeleteObject(palette);
}

} // namespace

void PaintWatermarkPreview(WatermarkPreview* preview, HWND window, int controlId,
                           const DocSettings* settings, const PageContext* context) {
    HWND control = GetDlgItem(window, controlId);
    if (!preview || !control)
        return;
    // The page is refitted on every paint, so it follows the control's current size and the paper
    // in the settings.
    FitPreviewPage(preview, control, settings);
    HDC controlDc = GetDC(control);
    if (!controlDc)
        return;
    RECT client{};
    GetClientRect(control, &client);
    Canvas canvas;
    if (MakeCanvas(controlDc, client, &canvas)) {
        DrawPreview(*preview, canvas.dc, client, settings, context);
        // Only 8-bit displays go through the palette; all others get a plain copy.
        if (GetDeviceCaps(controlDc, BITSPIXEL) == 8)
            CopyThroughPalette(controlDc, client, canvas, preview->Color);
        else
            BitBlt(controlDc, 0, 0, client.right, client.bottom, canvas.dc, 0, 0, SRCCOPY);
        FreeCanvas(canvas);
    }
    ReleaseDC(control, controlDc);
}
