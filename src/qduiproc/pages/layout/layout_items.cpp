/*
 * Draws and measures the Layout page's owner-drawn lists. The strip lists (N-up, double sides,
 * binding edge) pick one cell of a picture strip from the item's value and the record. The
 * finishing lists draw a conflict icon and the option's name. Every item draw fills the background
 * and draws the focus rectangle on a focus change or for an empty item (itemID -1). DrawLayoutItem
 * dispatches on the control id.
 */
#include "layout_items.h"

#include "combo_lists.h"
#include "constraints/option_conflicts.h"

#include "pages/owner_draw_items.h"
#include "pages/settings_classes.h"

#include <common/binding_edge.h>
#include <common/layout_picture_ids.h>
#include <page_control_ids.h>

namespace {

constexpr int kStripItemHeight = 32;
constexpr int kFinishingItemHeight = 16;
// itemID -1 marks an empty list or its field with nothing selected; only the focus rectangle is
// drawn for it.
constexpr UINT kNoItem = static_cast<UINT>(-1);

int32_t ItemValue(const DRAWITEMSTRUCT* item) {
    return static_cast<int32_t>(item->itemData);
}

const WCHAR* RowName(const OptionEntry* rows, int32_t id) {
    const OptionEntry* row = FindOptionRow(rows, id);
    return row ? row->name : nullptr;
}

bool Portrait(const DocSettings& settings) {
    return settings.Orientation == kOrientationPortrait;
}

// Whether the printed sheet stands upright: portrait unless 2 or 6 pages turn it.
bool UprightSheet(const DocSettings& settings) {
    // Portrait with kNup2 is turned, so the sheet is not upright. Landscape with kNup2 is upright.
    bool turned = settings.Nup == kNup2 || settings.Nup == kNup6;
    return Portrait(settings) != turned;
}

// Two strip cells per N-up id, portrait then landscape. Id 3 in landscape gives 2 * 3 + 1 = 7.
// Booklet cells start at 12, plus 2 when a conflict icon is reported. An unknown id draws cell 0.
int NupCell(int32_t id, const DocSettings& settings) {
    int landscape = Portrait(settings) ? 0 : 1;
    if (id >= 0 && id < kNupBooklet)
        return 2 * id + landscape;
    if (id != kNupBooklet)
        return 0;
    return 12 + landscape + (ConflictIconOf("Nup", "Booklet") ? 2 : 0);
}

void DrawDoubleSidesItem(const DRAWITEMSTRUCT* item, const DocSettings& settings) {
    bool upright = UprightSheet(settings);
    int32_t id = ItemValue(item);
    DrawStripListItem(
        item, upright ? IDB_QDIMG_DUPLEX_UPRIGHT_STRIP : IDB_QDIMG_DUPLEX_TURNED_STRIP,
        upright ? IDB_QDIMG_DUPLEX_UPRIGHT_STRIP_MASK : IDB_QDIMG_DUPLEX_TURNED_STRIP_MASK,
        id ? 1 : 0, RowName(NamedRows("DoubleSides"), id));
}

void DrawBindingEdgeItem(const DRAWITEMSTRUCT* item, const DocSettings& settings) {
    // Maps a corner 0 to 7 to its strip cell; corner 2 gives cell 4.
    static constexpr int kCellOfCorner[] = {0, 1, 4, 5, 6, 7, 2, 3};
    int32_t id = ItemValue(item);
    int corner = id;
    // The corner starts as the item's edge id and is read back through the pointer after the call.
    ResolveBindingEdge(&settings, &corner);
    // A corner outside 0 to 7 draws cell 0.
    int cell = corner >= 0 && corner < 8 ? kCellOfCorner[corner] : 0;
    // Record value 1 selects the simplex strip, matching SelectDoubleSides, which lists 1 as value
    // 0.
    bool simplex = settings.DoubleSides == 1;
    DrawStripListItem(
        item, simplex ? IDB_QDIMG_BINDING_SIMPLEX_STRIP : IDB_QDIMG_BINDING_DUPLEX_STRIP,
        simplex ? IDB_QDIMG_BINDING_SIMPLEX_STRIP_MASK : IDB_QDIMG_BINDING_DUPLEX_STRIP_MASK, cell,
        RowName(NamedRows("BindingEdge"), id));
}

// A finishing item: the option's conflict icon, if any, and its name.
void DrawOptionItem(const DRAWITEMSTRUCT* item, const OptionEntry* rows, const char* feature) {
    // Content is drawn only for a real item on a full draw or a selection change.
    if (item->itemID != kNoItem && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        FillItemBackground(item, 0);
        // A value missing from the table leaves only the background.
        if (const OptionEntry* row = FindOptionRow(rows, ItemValue(item)))
            DrawItemIconText(item, ConflictIconOf(feature, row->keyword), row->name);
    }
    if ((item->itemAction & ODA_FOCUS) || item->itemID == kNoItem)
        DrawItemFocus(item, 0);
}

} // namespace

void DrawStripListItem(const DRAWITEMSTRUCT* item, int image, int mask, int cell,
                       const WCHAR* text) {
    // Any action other than a pure focus change redraws the picture and text.
    if (item->itemID != kNoItem && item->itemAction != ODA_FOCUS) {
        FillItemBackground(item, 0);
        DrawStripIconItem(item, image, mask, cell, text);
    }
    if (item->itemAction == ODA_FOCUS || item->itemID == kNoItem)
        DrawItemFocus(item, 0);
}

void DrawNupItem(const DRAWITEMSTRUCT* item, const DocSettings& settings) {
    int32_t id = ItemValue(item);
    DrawStripListItem(item, IDB_QDIMG_NUP_STRIP, IDB_QDIMG_NUP_STRIP_MASK, NupCell(id, settings),
                      RowName(GetNupKeywordTable(FALSE), id));
}

BOOL DrawLayoutItem(const DRAWITEMSTRUCT* item, const DocSettings& settings) {
    switch (item->CtlID) {
    case IDC_NUP:
        DrawNupItem(item, settings);
        return TRUE;
    case IDC_DOUBLE_SIDES:
        DrawDoubleSidesItem(item, settings);
        return TRUE;
    case IDC_BINDING_EDGE:
        DrawBindingEdgeItem(item, settings);
        return TRUE;
    case IDC_STAPLE:
        DrawOptionItem(item, NamedRows("Staple"), "Staple");
        return TRUE;
    case IDC_FOLD:
        DrawOptionItem(item, FoldTable.rows, "Fold");
        return TRUE;
    case IDC_PUNCH:
        DrawOptionItem(item, NamedRows("Punch"), "Punch");
        return TRUE;
    }
    // Other controls get FALSE, so the caller can handle their items.
    return FALSE;
}

BOOL MeasureLayoutItem(MEASUREITEMSTRUCT* item) {
    switch (item->CtlID) {
    case IDC_NUP:
    case IDC_DOUBLE_SIDES:
    case IDC_BINDING_EDGE:
        item->itemHeight = kStripItemHeight;
        return TRUE;
    case IDC_STAPLE:
    case IDC_FOLD:
    case IDC_PUNCH:
        item->itemHeight = kFinishingItemHeight;
        return TRUE;
    }
    return FALSE;
}
