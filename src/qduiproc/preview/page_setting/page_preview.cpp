/*
 * Paints the page-setting preview. An off-screen panel gets a background, the sheet with its
 * layers and the paper captions, and is then copied to the target DC. Without settings, only the
 * background is shown.
 */
#include "page_preview.h"

#include "paper_captions.h"
#include "preview_layers.h"

#include "preview/picture_bitmaps.h"

namespace {

constexpr int kInset = 2;
constexpr int kCaptionPoints = 9;

// The dialog font in bold at 9 points for the panel's DC.
HFONT CreateCaptionFont(HDC dc) {
    LOGFONTW logFont{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    // A negative height asks for character height in pixels: 9 points at 96 dpi gives -12.
    logFont.lfHeight = -MulDiv(kCaptionPoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
    logFont.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&logFont);
}

// The layers are drawn in this order, each over the ones before. The page numbers and watermark
// stars go into the N-up cells that DrawNupFrame returns.
void DrawSheetLayers(HDC dc, const RECT& area, const PageContext* context,
                     const DocSettings& settings) {
    SetStretchBltMode(dc, COLORONCOLOR);
    PreviewSheet sheet = DrawPreviewSheet(dc, area, settings);
    if (IsRectEmpty(&sheet.page))
        return; // no sheet fits the settings: nothing to put on it
    DrawDocumentIcon(dc, sheet.page, settings, sheet.turned);
    RECT cells = DrawNupFrame(dc, sheet.page, settings, sheet.turned);
    DrawPageNumbers(dc, PageNumberCells(cells, settings, sheet.turned));
    DrawBindingMark(dc, sheet.page, settings);
    DrawPunchMark(dc, sheet.page, settings);
    DrawStapleMark(dc, sheet.page, settings);
    DrawCentreBadge(dc, sheet.page, settings, sheet.turned, IsHardDiskInstalled(context));
    DrawWatermarkStars(dc, cells, settings, sheet.turned);
    DrawDuplexBadge(dc, sheet.page, settings);
}

} // namespace

void PaintPagePreview(HDC dc, const RECT& item, const PageContext* context) {
    OffscreenPanel panel(dc, item);
    if (!panel)
        return;
    RECT area = item;
    InflateRect(&area, -kInset, -kInset);
    DrawPreviewBackground(panel.Dc(), area);
    if (const DocSettings* settings = GetDocSettings(context)) {
        DrawSheetLayers(panel.Dc(), area, context, *settings);
        // The font is sized from the target DC's resolution and used on the panel's DC; without
        // the font, the captions are left out.
        HFONT font = CreateCaptionFont(dc);
        if (font) {
            DrawPaperCaptions(panel.Dc(), area, context, font);
            DeleteObject(font);
        }
    }
    panel.Finish();
}
