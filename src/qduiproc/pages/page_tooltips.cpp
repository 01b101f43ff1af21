#include "page_tooltips.h"

#include "page_context.h"

#include "constraints/hint_areas.h"
#include "settings/module_state.h"
#include "settings/text_tables.h"

#include <commctrl.h>
#include <common/bounded_text.h>
#include <page_control_ids.h>

namespace {

constexpr int kWatermarkTips[] = {61, 62};
constexpr size_t kWatermarkTipChars = 352;

bool NamesWatermark(int textNumber) {
    return textNumber == kWatermarkTips[0] || textNumber == kWatermarkTips[1];
}

// One tool per cell: its id is made from the cell's top left corner.
UINT_PTR CellToolId(const RECT& cell) {
    return static_cast<UINT_PTR>(
        MAKELONG(static_cast<WORD>(cell.left), static_cast<WORD>(cell.top)));
}

// The tip with the name in the place of its first "%s", cut to the buffer. The tip comes
// from the capability file, so it is not used as a format: further directives stay text.
void FillNamePlace(WCHAR* buffer, size_t chars, const WCHAR* tip, const WCHAR* name) {
    size_t length = 0;
    auto put = [&](WCHAR c) {
        if (length + 1 < chars)
            buffer[length++] = c;
    };
    bool filled = false;
    for (; *tip; ++tip) {
        if (!filled && tip[0] == u'%' && tip[1] == u's') {
            for (const WCHAR* c = name; *c; ++c)
                put(*c);
            filled = true;
            ++tip;
            continue;
        }
        put(*tip);
    }
    buffer[length] = 0;
}

} // namespace

HWND CreateTooltipWindow(HWND owner) {
    return CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           GetImageModule(), nullptr);
}

void AddViewTooltip(HWND page, HWND tooltip, const RECT& cell, int textNumber) {
    const WCHAR* tip = MessageSlot(kViewTipMessages, static_cast<uint32_t>(textNumber));
    if (!tooltip || !tip)
        return;
    RECT place = cell;
    MapWindowPoints(GetDlgItem(page, IDC_SUMMARY_PANE), page, reinterpret_cast<POINT*>(&place), 2);
    UINT_PTR id = CellToolId(cell);
    if (!NamesWatermark(textNumber)) {
        SetTooltipTool(tooltip, page, id, place, tip);
        return;
    }
    const DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return;
    auto* text = static_cast<WCHAR*>(LocalAlloc(LPTR, kWatermarkTipChars * sizeof(WCHAR)));
    if (!text)
        return;
    constexpr size_t kNameChars = sizeof(WatermarkRecord::Name) / sizeof(WCHAR);
    WCHAR name[kNameChars + 1];
    CopyBoundedText(name, kNameChars + 1, settings->WatermarkRecord.Name, kNameChars);
    FillNamePlace(text, kWatermarkTipChars, tip, name);
    SetTooltipTool(tooltip, page, id, place, text);
    LocalFree(text);
}
