/*
 * Paints the summary panel off-screen. The panel is whitened, and when the page's stored context
 * has document settings, the four cell drawers fill a SummaryGrid over the item. The panel is then
 * copied to the DC.
 */
#include "summary_panel.h"

#include "summary_cells.h"

#include "preview/picture_bitmaps.h"

void PaintSummaryIcons(HDC dc, const RECT& item, HWND page, HWND tooltip) {
    // Only forwards, so both entry points paint the same way.
    PaintSummaryPanel(dc, item, page, tooltip);
}

void PaintSummaryPanel(HDC dc, const RECT& item, HWND page, HWND tooltip) {
    OffscreenPanel panel(dc, item);
    if (!panel)
        return;
    FillRect(panel.Dc(), &item, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (const DocSettings* settings = GetDocSettings(StoredPageContext(page))) {
        SummaryGrid cells(item);
        DrawRetentionCell(panel.Dc(), cells, page, tooltip, *settings);
        DrawFinishingCells(panel.Dc(), cells, page, tooltip, *settings);
        DrawWatermarkCell(panel.Dc(), cells, page, tooltip, *settings);
        DrawExposureCell(panel.Dc(), cells, page, tooltip, *settings);
    }
    panel.Finish();
}
