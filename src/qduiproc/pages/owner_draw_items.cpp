/*
 * Paints owner-drawn list and combo items from their DRAWITEMSTRUCT. The background and text
 * colours follow the item's selected and disabled bits. The icon helpers draw either a system icon
 * or a masked 32-pixel cell cut from a vertical strip, then write the text beside it. Each helper
 * puts back the text colour, background colour and background mode it changed on the item's device
 * context.
 */
#include "owner_draw_items.h"

#include "settings/module_state.h"

namespace {

// Cell n of a strip starts at row 32 * n of its bitmaps, in column 0.
constexpr int kCell = 32;
constexpr int kTextIndent = 20;

bool Selected(const DRAWITEMSTRUCT* item) {
    return item->itemState & ODS_SELECTED;
}

bool Disabled(const DRAWITEMSTRUCT* item) {
    return item->itemState & ODS_DISABLED;
}

void DrawItemText(const DRAWITEMSTRUCT* item, int x, int y, const WCHAR* text) {
    int oldMode = SetBkMode(item->hDC, TRANSPARENT);
    COLORREF oldColour = SetTextColor(item->hDC, ItemTextColour(item));
    TextOutW(item->hDC, x, y, text, lstrlenW(text));
    SetTextColor(item->hDC, oldColour);
    SetBkMode(item->hDC, oldMode);
}

void BlitStripCell(const DRAWITEMSTRUCT* item, HBITMAP image, HBITMAP mask, int cell, int x,
                   int y) {
    HDC dc = item->hDC;
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, mask);
    // The mask is ANDed into the destination first, then the image is XORed over the same square.
    // The black text and white background colours set how monochrome bitmaps map to 0 and 1.
    StretchBlt(dc, x, y, kCell, kCell, memory, 0, kCell * cell, kCell, kCell, SRCAND);
    SelectObject(memory, image);
    StretchBlt(dc, x, y, kCell, kCell, memory, 0, kCell * cell, kCell, kCell, SRCINVERT);
    SelectObject(memory, old);
    DeleteDC(memory);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

} // namespace

COLORREF ItemTextColour(const DRAWITEMSTRUCT* item) {
    if (Selected(item))
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    return GetSysColor(Disabled(item) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
}

void FillItemBackground(const DRAWITEMSTRUCT* item, int inflate) {
    bool list = item->CtlType == ODT_LISTBOX;
    // List boxes keep their enabled colours when disabled; other controls switch to the button
    // face or inactive caption colour.
    bool disabled = Disabled(item) && !list;
    int colour = COLOR_WINDOW;
    if (Selected(item))
        colour = disabled ? COLOR_INACTIVECAPTION : COLOR_HIGHLIGHT;
    else if (disabled)
        colour = COLOR_BTNFACE;
    RECT area = item->rcItem;
    InflateRect(&area, inflate, inflate);
    FillRect(item->hDC, &area, GetSysColorBrush(colour));
}

void DrawItemFocus(const DRAWITEMSTRUCT* item, int inflate) {
    RECT area = item->rcItem;
    InflateRect(&area, inflate, inflate);
    DrawFocusRect(item->hDC, &area);
}

void DrawItemIconText(const DRAWITEMSTRUCT* item, int systemIcon, const WCHAR* text) {
    const RECT& r = item->rcItem;
    int side = r.bottom - r.top;
    if (systemIcon) {
        HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(systemIcon));
        DrawIconEx(item->hDC, r.left, r.top, icon, side, side, 0, nullptr, DI_NORMAL);
    }
    if (!text)
        return;
    bool comboEdit = item->itemState & ODS_COMBOBOXEDIT;
    int x = !systemIcon && comboEdit ? r.left : r.left + kTextIndent;
    DrawItemText(item, x, r.top + 1, text);
}

void DrawStripIconItem(const DRAWITEMSTRUCT* item, int imageId, int maskId, int cell,
                       const WCHAR* text) {
    const RECT& r = item->rcItem;
    // Half the horizontal dialog base unit is the icon's margin, and the text starts one unit plus
    // a cell in. With a unit of 8, the icon sits at left + 4 and the text at left + 40.
    int unit = LOWORD(GetDialogBaseUnits());
    HMODULE images = GetImageModule();
    HBITMAP image = LoadBitmapW(images, MAKEINTRESOURCEW(imageId));
    HBITMAP mask = LoadBitmapW(images, MAKEINTRESOURCEW(maskId));
    // Both bitmaps are loaded and freed on every paint.
    if (image && mask)
        BlitStripCell(item, image, mask, cell, r.left + unit / 2,
                      r.top + (r.bottom - r.top - kCell) / 2);
    if (image)
        DeleteObject(image);
    if (mask)
        DeleteObject(mask);
    if (!text)
        return;
    TEXTMETRICW metrics{};
    GetTextMetricsW(item->hDC, &metrics);
    DrawItemText(item, r.left + unit + kCell, r.top + (r.bottom - r.top - metrics.tmHeight) / 2,
                 text);
}

uint64_t QueryBitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof info, &info) != sizeof info)
        return 0;
    // Widening through uint32_t keeps each field in its own half, with no sign extension; width
    // 100 and height 50 give (50 << 32) | 100.
    return static_cast<uint32_t>(info.bmWidth) |
           static_cast<uint64_t>(static_cast<uint32_t>(info.bmHeight)) << 32;
}
