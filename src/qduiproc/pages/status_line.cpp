/*
 * Keeps and shows the status line of the pages and dialogs. The hint text and icon controls are
 * measured once at their template places, those places are kept in a geometry record in the
 * sheet's work area, and showing the line moves the controls there while hiding it shrinks them to
 * nothing. ShowHintText chooses between show and hide from the page's hint flag and fills the text
 * from the active status hints, each message once. Both show and hide measure first, so the record
 * holds the template places and never a shrunk size.
 */
#include "status_line.h"

#include "constraints/hint_areas.h"
#include "constraints/hint_helpers.h"
#include "constraints/status_hints.h"
#include "settings/module_state.h"
#include "settings/text_tables.h"

#include <common/picture_library_ids.h>
#include <page_control_ids.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The dialog ids of the geometry records, in their storage order.
constexpr int kGeometryIds[kHintAreaDialogs] = {100, 101, 106, 104, 105, 102,
                                                103, 108, 150, 171, 172, 127};
// Dialog 109 has no record of its own and uses the record of 105.
constexpr int kSharedGeometry[][2] = {{109, 105}};

// Room for the joined hint texts; only the first 511 characters are shown.
constexpr size_t kCollectedChars = 2048;
constexpr int kShownChars = 511;

// A null or unreadable bitmap gives a size of 0 by 0.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || GetObjectW(bitmap, sizeof info, &info) != sizeof info)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

SIZE StatusIconSize() {
    // The icon is loaded and freed on each call, so no bitmap handle outlives the call.
    HBITMAP icon = LoadBitmapW(GetImageModule(), MAKEINTRESOURCEW(IDB_QDIMG_STATUS_ICON));
    SIZE size = BitmapSize(icon);
    if (icon)
        DeleteObject(icon);
    return size;
}

RECT ControlPlace(HWND window, int control) {
    RECT rect{};
    HWND item = GetDlgItem(window, control);
    GetClientRect(item, &rect);
    // Maps both corners of the control's client rectangle into the parent's client coordinates,
    // which gives the control's place in the dialog.
    MapWindowPoints(item, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Keeps the centre and widens each side to at least the least size, with halves rounded down: a
// place from 10 to 20, with a least width of 16, has centre 15 and half 8 and becomes 7 to 23.
void WidenAboutCentre(RECT& rect, SIZE least) {
    LONG width = rect.right - rect.left;
    LONG height = rect.bottom - rect.top;
    LONG halfWidth = (width > least.cx ? width : least.cx) / 2;
    LONG halfHeight = (height > least.cy ? height : least.cy) / 2;
    LONG x = (rect.left + rect.right) / 2;
    LONG y = (rect.top + rect.bottom) / 2;
    rect = RECT{x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

void MoveControl(HWND window, int control, const RECT& r) {
    MoveWindow(GetDlgItem(window, control), r.left, r.top, r.right - r.left, r.bottom - r.top,
               TRUE);
}

// Moves both controls with the window's DC in MM_TEXT: to the recorded places, or out of sight
// without a record.
void PlaceStatusLine(HWND window, const HintAreaGeometry* geometry) {
    // Without a record the places stay all zero, so both controls get zero size at the dialog's
    // origin.
    alignas(8) HintAreaGeometry places{};
    if (geometry)
        std::memcpy(&places, geometry, sizeof places);
    HDC dc = GetDC(window);
    int oldMode = dc ? SetMapMode(dc, MM_TEXT) : 0;
    MoveControl(window, IDC_HINT_TEXT, places.StatusRect);
    MoveControl(window, IDC_HINT_ICON, places.IconRect);
    if (dc) {
        SetMapMode(dc, oldMode);
        ReleaseDC(window, dc);
    }
}

// The texts of the active status hints, each message once, in table order.
void CollectHintTexts(WCHAR (&text)[kCollectedChars]) {
    // One slot per table row is enough, since each row adds at most one message.
    int32_t collected[std::size(StatusHints)];
    size_t count = 0;
    text[0] = 0;
    // The table ends at the first row whose message is 0.
    for (const StatusHint* hint = StatusHints; hint->message; ++hint) {
        if (!hint->active ||
            std::find(collected, collected + count, hint->message) != collected + count)
            continue;
        collected[count++] = hint->message;
        // A message with no text slot is still counted as seen but adds no text.
        if (const WCHAR* message = MessageSlot(kHintMessages, static_cast<uint32_t>(hint->message)))
            AppendMessageText(text, kCollectedChars, message);
    }
}

} // namespace

HintAreaGeometry* StatusLineGeometry(const PageContext* context, int dialogId) {
    UiWorkArea* work = GetUiWorkArea(context);
    if (!work)
        return nullptr;
    // Remaps the id before the search, so 109 finds the record of 105.
    for (const auto& shared : kSharedGeometry)
        if (dialogId == shared[0])
            dialogId = shared[1];
    // The record's index in the work area is the id's index in kGeometryIds: 104 finds
    // HintAreas[3].
    for (int i = 0; i < kHintAreaDialogs; ++i)
        if (kGeometryIds[i] == dialogId)
            return &work->HintAreas[i];
    return nullptr;
}

BOOL ShowHintText(HWND window, const PageContext* context, int dialogId) {
    const PageHintFlag* flag = FindPageHintFlag(dialogId);
    // A page with no flag entry, or with its flag clear, gets its line hidden.
    if (!flag || !flag->flag) {
        HideStatusLine(window, context, dialogId);
        return FALSE;
    }
    WCHAR text[kCollectedChars];
    CollectHintTexts(text);
    ShowStatusLine(window, context, dialogId);
    text[kShownChars] = 0;
    return SetWindowTextW(GetDlgItem(window, IDC_HINT_TEXT), text);
}

void ShowStatusLine(HWND window, const PageContext* context, int dialogId) {
    HintAreaGeometry* geometry = StatusLineGeometry(context, dialogId);
    if (!geometry)
        return;
    // Measuring comes before placing, so the first call records the controls at their template
    // places before they move.
    MeasureStatusLine(window, geometry);
    PlaceStatusLine(window, geometry);
}

void HideStatusLine(HWND window, const PageContext* context, int dialogId) {
    HintAreaGeometry* geometry = StatusLineGeometry(context, dialogId);
    if (!geometry)
        return;
    // Hiding measures too, so a page whose line is first hidden still records the template places
    // before the controls shrink, and a later show then has real places.
    MeasureStatusLine(window, geometry);
    PlaceStatusLine(window, nullptr);
}

void MeasureStatusLine(HWND window, HintAreaGeometry* geometry) {
    // Once Measured is set the record is kept, so later moves of the controls never change it.
    if (!geometry || geometry->Measured)
        return;
    // The record sits packed in the work area: it is filled aligned, then copied in.
    alignas(8) HintAreaGeometry measured{};
    measured.Measured = 1;
    measured.StatusRect = ControlPlace(window, IDC_HINT_TEXT);
    measured.IconRect = ControlPlace(window, IDC_HINT_ICON);
    WidenAboutCentre(measured.IconRect, StatusIconSize());
    std::memcpy(geometry, &measured, sizeof measured);
}

void DrawHintIcon(HWND, const DRAWITEMSTRUCT* item) {
    SIZE size = StatusIconSize();
    const RECT& r = item->rcItem;
    // Centres the icon: an item 40 wide with an icon 16 wide puts the icon 12 in from the item's
    // left edge.
    int x = r.left + (r.right - r.left - size.cx) / 2;
    int y = r.top + (r.bottom - r.top - size.cy) / 2;
    PaintMaskedPicture(item->hDC, RECT{x, y, x + size.cx, y + size.cy}, IDB_QDIMG_STATUS_ICON,
                       IDB_QDIMG_STATUS_ICON_MASK);
}
