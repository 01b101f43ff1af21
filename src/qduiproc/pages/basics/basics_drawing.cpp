/*
 * Owner-draws the Basics page's items. DrawBasicsItem sends the summary pane to the summary panel,
 * the four option lists to a shared combo item painter, and the four pictures to a painter that
 * picks a bitmap pair from the settings record. A combo item shows its row's name with a conflict
 * icon, found from the list's feature and the row's keyword. A picture's bitmap is loaded only to
 * measure it and is freed at once; it is then painted masked by resource id, so no bitmap stays
 * loaded between paints.
 */
#include "basics_lists.h"
#include "basics_page.h"

#include "constraints/option_conflicts.h"
#include "constraints/hint_areas.h"
#include "pages/owner_draw_items.h"
#include "preview/summary/summary_panel.h"
#include "settings/module_state.h"

#include <page_control_ids.h>
#include <common/picture_library_ids.h>

namespace {

struct PictureIds {
    WORD image;
    WORD mask;
};

// Draws the row whose id is the item's data. An item of -1, as in an empty list, gets only the
// focus rectangle. A list with no feature draws icon 0. A data value that matches no table row
// gets the filled background but no text.
void DrawOptionComboItem(HWND page, const DRAWITEMSTRUCT* item) {
    int control = static_cast<int>(item->CtlID);
    if (item->itemID != static_cast<UINT>(-1) &&
        (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        FillItemBackground(item, 0);
        LRESULT data = SendDlgItemMessageW(page, control, CB_GETITEMDATA, item->itemID, 0);
        const char* feature = BasicsListFeature(control);
        if (const OptionEntry* row = FindBasicsOptionRow(control, static_cast<int32_t>(data)))
            DrawItemIconText(item, feature ? ConflictIconOf(feature, row->keyword) : 0, row->name);
    }
    if ((item->itemAction & ODA_FOCUS) || item->itemID == static_cast<UINT>(-1))
        DrawItemFocus(item, 0);
}

// Picks the bitmap and mask from the record; for example, Collate 0 gives the uncollated pair.
// With offset on, the offset picture shows the tray variant only when device options exist and
// OpOutTray is set. Any other control, here the output size picture, gets the output size pair.
PictureIds PictureOf(const BasicsRecords& records, int control) {
    const DocSettings& s = *records.settings;
    switch (control) {
    case IDC_ORIENTATION_PICTURE:
        if (s.Orientation == kOrientationPortrait)
            return {IDB_QDIMG_PORTRAIT, IDB_QDIMG_PORTRAIT_MASK};
        return {IDB_QDIMG_LANDSCAPE, IDB_QDIMG_LANDSCAPE_MASK};
    case IDC_COLLATE_PICTURE:
        if (s.Collate)
            return {IDB_QDIMG_COLLATED, IDB_QDIMG_COLLATED_MASK};
        return {IDB_QDIMG_UNCOLLATED, IDB_QDIMG_UNCOLLATED_MASK};
    case IDC_OFFSET_PICTURE: {
        const DeviceOptions* options = GetDeviceOptions(records.context);
        if (!s.JobOffset)
            return {IDB_QDIMG_OFFSET_OFF, IDB_QDIMG_OFFSET_OFF_MASK};
        if (options && options->OpOutTray)
            return {IDB_QDIMG_OFFSET_ON_TRAY, IDB_QDIMG_OFFSET_ON_TRAY_MASK};
        return {IDB_QDIMG_OFFSET_ON, IDB_QDIMG_OFFSET_ON_MASK};
    }
    default:
        return {IDB_QDIMG_OUTPUT_SIZE, IDB_QDIMG_OUTPUT_SIZE_MASK};
    }
}

// The picture at its own size, centred across the item and at its top.
void DrawPicture(const DRAWITEMSTRUCT* item, PictureIds ids) {
    HBITMAP image = LoadBitmapW(GetImageModule(), MAKEINTRESOURCEW(ids.image));
    if (!image)
        return;
    uint64_t size = QueryBitmapSize(image);
    DeleteObject(image);
    // The width is taken from the low 32 bits of the size and the height from the high 32. For
    // example, a 64-wide picture on an item from left 10 to right 110 gives left 28 and right 92.
    auto width = static_cast<LONG>(size & 0xFFFFFFFF);
    auto height = static_cast<LONG>(size >> 32);
    RECT area = item->rcItem;
    area.left += (area.right - area.left - width) / 2;
    area.right = area.left + width;
    area.bottom = area.top + height;
    PaintMaskedPicture(item->hDC, area, ids.image, ids.mask);
}

} // namespace

BOOL DrawBasicsItem(HWND page, const DRAWITEMSTRUCT* item) {
    switch (item->CtlID) {
    case IDC_SUMMARY_PANE:
        PaintSummaryIcons(item->hDC, item->rcItem, page, BasicsTooltip(page));
        return TRUE;
    case IDC_PAPER_TYPE:
    case IDC_IN_TRAY:
    case IDC_OUT_TRAY:
    case IDC_STORE_JOB:
        DrawOptionComboItem(page, item);
        return TRUE;
    case IDC_ORIENTATION_PICTURE:
    case IDC_COLLATE_PICTURE:
    case IDC_OFFSET_PICTURE:
    case IDC_OUTPUT_SIZE_PICTURE: {
        BasicsRecords records;
        if (ReachBasicsRecords(page, &records))
            DrawPicture(item, PictureOf(records, static_cast<int>(item->CtlID)));
        return TRUE;
    }
    }
    return FALSE;
}
