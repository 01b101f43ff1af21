// The watermark preview of the Watermark page and the watermark edit dialog: the printed page
// drawn to scale in the preview control with the watermark on it, in its font, size, style,
// colour, angle, position and frame, tinted when transparent, grey for a grayscale document
// and tiled over the page when it repeats. The sheet keeps one preview in its work area; the
// page and the dialog fill it through the setters and repaint the control.
#pragma once

#include "pages/page_context.h"

#include <common/doc_settings.h>

inline constexpr size_t kPreviewTextChars = 64;

struct WatermarkPreview {
    RECT PageTenthMm; // 0, 0, width, height
    RECT PageInches;  // in 0.01 inch
    RECT PagePoints;
    WCHAR Text[kPreviewTextChars];
    LOGFONTW Font; // height: the size in points; escapement: the angle in tenths
    COLORREF Color;
    int32_t PositionX; // -100..100 per cent of half the page, 0 the centre, y upward
    int32_t PositionY;
    int32_t Frame;   // 1 none, 2 circle, 3 square
    RECT PagePixels; // the page inside the control, set by FitPreviewPage
};

// A zeroed preview in LocalAlloc memory (freed with LocalFree); none without memory.
WatermarkPreview* CreateWatermarkPreview();

// Every setter ignores a missing preview.
// The page in 0.1 mm; width and length swap when the page lies landscape.
void SetPreviewPaperSize(WatermarkPreview* preview, BOOL portrait, int32_t width, int32_t length);
// The whole watermark: text, font (by its face on the display), style, size, angle, colour,
// position and frame.
void SetPreviewWatermark(WatermarkPreview* preview, const WatermarkRecord& record);
// 1 regular, 2 italic, 3 bold, 4 bold italic; other styles change nothing.
void SetPreviewStyle(WatermarkPreview* preview, int32_t style);
// At most 63 characters.
void SetPreviewText(WatermarkPreview* preview, const WCHAR* text);
void SetPreviewColor(WatermarkPreview* preview, COLORREF color);
void SetPreviewFrame(WatermarkPreview* preview, int32_t frame);
void SetPreviewPositionX(WatermarkPreview* preview, int32_t x);
void SetPreviewPositionY(WatermarkPreview* preview, int32_t y);

// The page's place in the control: scaled so that the longest page the document may have
// (12000 for a long user paper, else 4573) fits the shorter side of the control, centred.
void FitPreviewPage(WatermarkPreview* preview, HWND control, const DocSettings* settings);
// Repaints the control `controlId` of the window now, on the control's own surface: the page
// with its marks and the watermark. Nothing without a preview or the control.
void PaintWatermarkPreview(WatermarkPreview* preview, HWND window, int controlId,
                           const DocSettings* settings, const PageContext* context);
