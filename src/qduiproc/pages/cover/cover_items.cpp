/*
 * Owner-draws the items of the Cover Page combo boxes. A cover item gets a picture from the list's
 * strip and the option row's name. A tray item gets the tray's conflict icon and the tray row's
 * name. Both start by filling the item background.
 */
#include "cover_page.h"

#include "constraints/option_conflicts.h"
#include "pages/owner_draw_items.h"
#include "pages/quality/option_lists.h"
#include "settings/option_tables.h"

namespace {

bool Painted(const DRAWITEMSTRUCT* item) {
    bool paint = item->itemAction == ODA_DRAWENTIRE || item->itemAction == ODA_SELECT;
    // Only whole-item and selection draws of a real item paint. Focus changes and the empty item
    // (id -1) get only DrawItemFocus.
    if (item->itemID != static_cast<UINT>(-1) && paint)
        return true;
    DrawItemFocus(item, 0);
    return false;
}

} // namespace

void DrawCoverTypeItem(const CoverList& list, const DRAWITEMSTRUCT* item) {
    if (!Painted(item))
        return;
    auto id = static_cast<int32_t>(item->itemData);
    FillItemBackground(item, 0);
    // Ids 1 and 2 have their own pictures in the strip; every other id uses picture 0.
    DrawStripIconItem(item, list.image, list.mask, id == 1 || id == 2 ? id : 0,
                      OptionRowName(list.table, id));
}

void DrawCoverTrayItem(const CoverList& list, const DRAWITEMSTRUCT* item) {
    if (!Painted(item))
        return;
    FillItemBackground(item, 0);
    const NamedOptionRows* table = FindNamedOptionTable(list.table);
    int index = table ? FindRowById(*table, static_cast<int32_t>(item->itemData)) : -1;
    // A tray id missing from the table leaves just the filled background.
    if (index < 0)
        return;
    const OptionEntry& row = table->rows[index];
    DrawItemIconText(item, ConflictIconOf(list.table, row.keyword), row.name);
}
