// The picture panel of every page but Version: the printer figure on the printer pages and,
// while the sheet's view flag is set, on the document pages; otherwise the page's own
// picture. Also the panel's frame and the one call by which pages, dialogs and the
// constraint engine ask for a repaint.
#pragma once

#include "pages/page_context.h"

// WM_DRAWITEM of the picture control, with the item's DC and rectangle; the printer pages
// pass 108 or 103. Without QDDEVPRC's DrawPrinterView the printer figure is not painted.
void PaintPicturePanel(int templateId, HWND page, HDC dc, const RECT& item,
                       const PageContext* context);
// The panel's sunken frame: 4-pixel shadow lines along the top and left edges, light lines
// along the bottom and right.
void DrawPanelFrame(HDC dc, const RECT& rect);
// Invalidates the window's whole client area without erasing it.
void RedrawPage(HWND window);
