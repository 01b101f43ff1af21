#include "option_lists.h"
#include "quality_page.h"

#include "pages/owner_draw_items.h"

namespace {

// The picture library keeps three bitmaps per exposure mode from 521: the colour icon, its
// grey form and the mask. Modes without icons of their own show the Document icon.
constexpr int kExposureBitmapBase = 518;

int ExposureIconIndex(ULONG_PTR id) {
    return id >= 2 && id <= 5 ? static_cast<int>(id) : 1;
}

} // namespace

void DrawExposureItem(HWND page, const DRAWITEMSTRUCT* item) {
    bool paint = item->itemAction == ODA_DRAWENTIRE || item->itemAction == ODA_SELECT;
    if (item->itemID == static_cast<UINT>(-1) || !paint) {
        DrawItemFocus(item, 0);
        return;
    }
    const DocSettings* settings = GetDocSettings(StoredPageContext(page));
    bool grey = settings && settings->SelectColor == 1;
    int first = kExposureBitmapBase + 3 * ExposureIconIndex(item->itemData);
    FillItemBackground(item, 0);
    DrawStripIconItem(item, first + (grey ? 1 : 0), first + 2, 0,
                      OptionRowName("Exposure", static_cast<int32_t>(item->itemData)));
}
