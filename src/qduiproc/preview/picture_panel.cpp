/*
 * Decides what the picture panel shows: either the printer figure, drawn by the device library's
 * DrawPrinterView inside a 2-pixel inset and then framed, or the page's own painter, found by
 * template id. It also draws the sunken frame and requests repaints.
 */
#include "picture_panel.h"

#include "page_pictures.h"
#include "printer_figure.h"

#include "settings/device_library.h"

#include <page_template_ids.h>

#include <initializer_list>

namespace {

constexpr int kFigureInset = 2;
constexpr int kFrameWidth = 4;

bool IsPrinterPage(int templateId) {
    return templateId == IDD_CONFIGURE || templateId == IDD_SETTINGS;
}

void DrawLine(HDC dc, int colour, std::initializer_list<POINT> points) {
    HPEN pen = CreatePen(PS_SOLID, kFrameWidth, GetSysColor(colour));
    HGDIOBJ old = SelectObject(dc, pen);
    // points must not be empty, because its first element is read unchecked.
    auto at = points.begin();
    MoveToEx(dc, at->x, at->y, nullptr);
    for (++at; at != points.end(); ++at)
        LineTo(dc, at->x, at->y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void PaintPrinterFigure(bool documentPage, HDC dc, const RECT& item, const PageContext* context) {
    auto draw = DeviceQueries().DrawPrinterView;
    if (!draw)
        return;
    PrinterFigureParams block{};
    // Passes 1 for a document page and 0 for a printer page.
    BuildPrinterFigureParams(documentPage ? 1 : 0, context, &block);
    RECT inner = item;
    InflateRect(&inner, -kFigureInset, -kFigureInset);
    draw(dc, &inner, &block);
    DrawPanelFrame(dc, item);
}

} // namespace

void PaintPicturePanel(int templateId, HWND page, HDC dc, const RECT& item,
                       const PageContext* context) {
    bool printerPage = IsPrinterPage(templateId);
    const UiWorkArea* work = GetUiWorkArea(context);
    // Printer pages always show the figure; document pages show it only while the work area's
    // ViewFlag is set.
    if (printerPage || (work && work->ViewFlag)) {
        PaintPrinterFigure(!printerPage, dc, item, context);
        return;
    }
    if (PicturePainter painter = PagePictureOf(templateId))
        painter(PictureRequest{templateId, page, dc, item, context});
}

void DrawPanelFrame(HDC dc, const RECT& r) {
    DrawLine(dc, COLOR_BTNSHADOW, {{r.right, r.top}, {r.left, r.top}, {r.left, r.bottom}});
    // A second shadow stroke, ending one pixel short at the right.
    DrawLine(dc, COLOR_BTNSHADOW, {{r.right - 1, r.top}, {r.left, r.top}, {r.left, r.bottom}});
    DrawLine(dc, COLOR_3DLIGHT, {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}});
}

void RedrawPage(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
}
