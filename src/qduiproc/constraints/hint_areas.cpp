/*
 * Keeps the hint marks: the mark control, its rectangle in the page, its images, its visibility
 * and its tooltip text. ResetHintAreas fills the controls, and MeasureHintAreas records each
 * mark's rectangle. ShowHintIcon then moves a visible mark to that rectangle and paints it, or
 * shrinks a hidden one to zero size. Measuring must therefore come before any mark is hidden, or
 * the recorded rectangle would be empty. SetTooltipTool attaches each mark's text as a tooltip
 * tool.
 */
#include "hint_areas.h"

#include "settings/module_state.h"

#include <commctrl.h>
#include <common/picture_library_ids.h>

// The entry after the marks has control 0 and ends every scan.
HintArea HintAreas[kHintAreaCount + 1];

namespace {

// Position here is each mark's index, which AddHintTooltip also uses as the tooltip tool id.
constexpr int32_t kMarkControls[kHintAreaCount] = {
    1069, 1065, 1064, 1066, 1213, 1215, 1088, // Basics
    1067, 1077, 1068, 1182, 1185, 1188,       // Layout
    1151, 1150, 1152, 1153, 1154, 1155,       // Cover Page
    1161, 1162,                               // Watermark
    1219, 1216, 1217, 1225,                   // Quality
    1072, 1074,                               // Configure
    2360,                                     // N-up style dialog
    2436, 2526,                               // watermark edit dialog
};

constexpr UINT kTipWidth = 1024;
constexpr int kTipShowTime = 30000; // milliseconds

void PaintOnControl(HWND mark, const HintArea& entry) {
    RECT client;
    GetClientRect(mark, &client);
    HDC dc = GetDC(mark);
    if (!dc)
        return;
    PaintMaskedPicture(dc, client, entry.image, entry.mask);
    ReleaseDC(mark, dc);
}

} // namespace

// The mask is ANDed onto the destination, then the image is XORed over it, so only the mask's
// cleared pixels take the picture. Both bitmaps are loaded and deleted on every call, and are
// copied unscaled from their top-left corner.
void PaintMaskedPicture(HDC dc, const RECT& area, WORD image, WORD mask) {
    HMODULE images = GetImageModule();
    HBITMAP maskBitmap = LoadBitmapW(images, MAKEINTRESOURCEW(mask));
    HBITMAP imageBitmap = LoadBitmapW(images, MAKEINTRESOURCEW(image));
    if (maskBitmap && imageBitmap) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, maskBitmap);
        int width = area.right - area.left;
        int height = area.bottom - area.top;
        BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCAND);
        SelectObject(memory, imageBitmap);
        BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCINVERT);
        // The old bitmap is selected back before DeleteDC, so neither loaded bitmap is still
        // selected when it is deleted.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (maskBitmap)
        DeleteObject(maskBitmap);
    if (imageBitmap)
        DeleteObject(imageBitmap);
}

HintArea* FindHintArea(int32_t control) {
    for (HintArea* entry = HintAreas; entry->control; ++entry)
        if (entry->control == control)
            return entry;
    return nullptr;
}

// A tooltip text is read up to its ending zero, so the reset ends each text at its start
// instead of clearing all of it: a fresh module's reset touches only the entries' heads.
void ResetHintAreas() {
    // The loop runs one past the marks so the end entry gets control 0.
    for (size_t i = 0; i <= kHintAreaCount; ++i) {
        HintArea& entry = HintAreas[i];
        bool mark = i < kHintAreaCount;
        entry.rect = {};
        entry.control = mark ? kMarkControls[i] : 0;
        entry.image = mark ? IDB_QDIMG_HINT_MARK : 0;
        entry.mask = mark ? IDB_QDIMG_HINT_MARK_MASK : 0;
        entry.visible = 0;
        entry.text[0] = 0;
    }
}

void MeasureHintAreas(HWND window) {
    for (HintArea* entry = HintAreas; entry->control; ++entry) {
        HWND mark = GetDlgItem(window, entry->control);
        if (!IsWindow(mark))
            continue;
        RECT rect;
        GetWindowRect(mark, &rect);
        // Converts the screen rectangle's two corners into the window's client coordinates, where
        // MoveWindow places the mark.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        entry->rect = rect;
    }
}

void ShowHintIcon(HWND window, int32_t control, const DRAWITEMSTRUCT* item) {
    // From WM_DRAWITEM the item's control id picks the entry and its DC is painted. Otherwise
    // `control` picks it and the mark's own DC is used.
    HintArea* entry = FindHintArea(item ? static_cast<int32_t>(item->CtlID) : control);
    HWND mark = entry ? GetDlgItem(window, entry->control) : nullptr;
    if (!mark)
        return;
    if (!entry->visible) {
        // A hidden mark becomes a zero-size window at the origin.
        MoveWindow(mark, 0, 0, 0, 0, TRUE);
        return;
    }
    const RECT& r = entry->rect;
    MoveWindow(mark, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    if (item)
        PaintMaskedPicture(item->hDC, item->rcItem, entry->image, entry->mask);
    else
        PaintOnControl(mark, *entry);
}

void SetTooltipTool(HWND tooltip, HWND owner, UINT_PTR id, const RECT& rect, const WCHAR* text) {
    if (!tooltip)
        return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = id;
    // Asks whether the tooltip already has a tool for (owner, id). The reply may overwrite `tool`,
    // so flags, rectangle and text are set again afterwards.
    bool known = SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
    tool.uFlags = TTF_SUBCLASS;
    tool.rect = rect;
    tool.lpszText = const_cast<LPWSTR>(text);
    if (known) {
        SendMessageW(tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
    // Zero initial delay shows the tip at once; it then stays for kTipShowTime.
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(0, 0));
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kTipShowTime, 0));
}

void AddHintTooltip(HWND owner, HWND tooltip, const WCHAR* text, size_t index) {
    // Ids outside the marks, the end entry included, are ignored.
    if (index < kHintAreaCount)
        SetTooltipTool(tooltip, owner, index, HintAreas[index].rect, text);
}
