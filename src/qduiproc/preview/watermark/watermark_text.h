// The watermark's text on the preview's page, in page points: once at its position, or
// tiled over the whole page when the settings repeat it.
#pragma once

#include "watermark_preview.h"

// Draws on a DC that maps the page in points; the colour follows the settings' transparent
// and grayscale choices.
void DrawWatermarkText(const WatermarkPreview& preview, HDC dc, const DocSettings& settings);
// The colour the watermark prints in: tinted (each channel v / 2 + 125) when transparent,
// then grey when the document prints in grayscale.
COLORREF WatermarkInkColor(COLORREF color, const DocSettings& settings);
