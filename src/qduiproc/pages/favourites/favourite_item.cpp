/*
 * Paints one owner-drawn favourite entry. It fills the background for the item's state and, for a
 * shared favourite, paints a 16-pixel masked mark. It then draws the name on one vertically
 * centred line in the item's text colour with a transparent background, and restores the DC's mode
 * and colour afterwards.
 */
#include "favourite_item.h"

#include "pages/owner_draw_items.h"

#include "constraints/hint_areas.h"

#include <common/picture_library_ids.h>

namespace {

constexpr int kMarkSize = 16;

void DrawSharedMark(const DRAWITEMSTRUCT* item, int unit) {
    const RECT& r = item->rcItem;
    int x = r.left + unit / 2;
    // Centres the mark vertically. For a 32-pixel item, y = top + (32 - 16) / 2 = top + 8.
    int y = r.top + (r.bottom - r.top - kMarkSize) / 2;
    PaintMaskedPicture(item->hDC, RECT{x, y, x + kMarkSize, y + kMarkSize}, IDB_QDIMG_SHARED_MARK,
                       IDB_QDIMG_SHARED_MARK_MASK);
}

} // namespace

void DrawFavouriteItem(const DRAWITEMSTRUCT* item, bool shared, const WCHAR* text,
                       bool editIndent) {
    FillItemBackground(item, 0);
    int unit = LOWORD(GetDialogBaseUnits());
    if (shared)
        DrawSharedMark(item, unit);
    RECT place = item->rcItem;
    bool comboEdit = item->itemState & ODS_COMBOBOXEDIT;
    // The text normally starts unit + 16 in, so names line up whether or not a mark is drawn; a
    // base unit of 8 gives 24 pixels. Only the combo's edit field, for a favourite that is not
    // shared and has editIndent set, uses unit / 2 (4 pixels).
    place.left += !shared && comboEdit && editIndent ? unit / 2 : unit + kMarkSize;
    int oldMode = SetBkMode(item->hDC, TRANSPARENT);
    COLORREF oldColour = SetTextColor(item->hDC, ItemTextColour(item));
    DrawTextW(item->hDC, text, -1, &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(item->hDC, oldColour);
    SetBkMode(item->hDC, oldMode);
}
