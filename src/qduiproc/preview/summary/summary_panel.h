// The summary panel below the document pages' picture: a grid of icons for job retention,
// fold, covers, transparency interleave, watermark and exposure mode, each with a tooltip
// that names the setting.
#pragma once

#include "pages/page_context.h"

// WM_DRAWITEM of the summary pane (1075), with the page's tooltip window.
void PaintSummaryIcons(HDC dc, const RECT& item, HWND page, HWND tooltip);
// Composes the panel off-screen from the settings of the page's stored context and copies
// it to the DC; without a context the panel stays white inside its frame.
void PaintSummaryPanel(HDC dc, const RECT& item, HWND page, HWND tooltip);
