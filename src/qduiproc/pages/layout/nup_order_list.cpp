/*
 * Fills and draws the page-order list of the N-up style dialog. NupOrderClass groups the record's
 * layout into classes 0 to 4, and kOrdersOfClass gives each class a run of consecutive order ids.
 * FillOrderList offers only that run and may rewrite NupStyle. DefaultOrderOf picks the first id
 * of the run. DrawOrderItem maps an id to a cell of the order picture strip through OrderCell.
 */
#include "nup_order_list.h"

#include "combo_lists.h"
#include "layout_items.h"

#include "settings/layout_fixups.h"

#include <common/layout_picture_ids.h>

namespace {

constexpr int kItemHeight = 32;

struct OrderRange {
    int32_t first;
    int32_t count;
};

// The orders of each class of NupOrderClass; one page per sheet shows those of class 0.
constexpr OrderRange kOrdersOfClass[] = {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}};

// A negative class falls back to class 0, the two orders 0 and 1.
int ListClass(const DocSettings& settings) {
    int orderClass = NupOrderClass(settings);
    return orderClass < 0 ? 0 : orderClass;
}

// Whether the sheet's pages are placed in the upright pattern of their corner pictures:
// portrait 4, 9 or 16 pages, or landscape 6 pages.
bool UprightCorners(const DocSettings& settings) {
    if (settings.Orientation == kOrientationPortrait)
        return settings.Nup == 2 || settings.Nup == 4 || settings.Nup == 5;
    return settings.Nup == kNup6;
}

// Picture cell for an order id under the record's class; an id outside the class gives cell 0. For
// example, class 2 on a landscape 6-up sheet with id 5 takes kUpright[1], which is cell 8.
int OrderCell(const DocSettings& settings, int32_t id) {
    switch (NupOrderClass(settings)) {
    case 0:
        return id == 0 ? 1 : id == 1 ? 3 : 0;
    case 1:
        return id == 3 ? 2 : 0;
    case 2: {
        if (id < 4 || id > 7)
            return 0;
        static constexpr int kUpright[] = {4, 8, 6, 10};
        static constexpr int kTurned[] = {5, 9, 7, 11};
        return (UprightCorners(settings) ? kUpright : kTurned)[id - 4];
    }
    case 3:
        return id == 8 ? 12 : id == 9 ? 14 : 0;
    case 4:
        return id == 10 ? 13 : id == 11 ? 15 : 0;
    }
    return 0;
}

} // namespace

// Only ids that have a row in the "NupStyle" table are added. When the stored order is not
// offered, the first row is selected and written back. For example, NupStyle 0 under class 2 finds
// rows 4 to 7 only, so 4 is selected and stored.
void FillOrderList(HWND list, DocSettings& settings) {
    ResetComboList(list, kItemHeight);
    OrderRange range = kOrdersOfClass[ListClass(settings)];
    for (int32_t id = range.first; id < range.first + range.count; ++id)
        if (const OptionEntry* row = FindOptionRow(NamedRows("NupStyle"), id))
            AddComboItem(list, row->name, id, kItemHeight);
    if (SelectComboValue(list, settings.NupStyle))
        return;
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    int32_t first = 0;
    if (SelectedComboValue(list, &first))
        settings.NupStyle = static_cast<uint8_t>(first);
}

// Returns the first id of the class's run in kOrdersOfClass; class 0 and a negative class both
// give 0.
uint8_t DefaultOrderOf(const DocSettings& settings) {
    switch (NupOrderClass(settings)) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 8;
    case 4:
        return 10;
    }
    return 0;
}

void DrawOrderItem(const DRAWITEMSTRUCT* item, const DocSettings& settings) {
    int32_t id = static_cast<int32_t>(item->itemData);
    const OptionEntry* row = FindOptionRow(NamedRows("NupStyle"), id);
    DrawStripListItem(item, IDB_QDIMG_ORDER_STRIP, IDB_QDIMG_ORDER_STRIP_MASK,
                      OrderCell(settings, id), row ? row->name : nullptr);
}
