/*
 * Writes each text table row's text to the controls the row names, up to two per row, until a row
 * whose control is 0. ApplyControlTexts skips rows 1 to 5. ApplyDialogTexts uses row 0 as the
 * window's own caption.
 */
#include "control_texts.h"

namespace {

constexpr int32_t kNoControl = 0xFFFF;

void SetRowText(HWND window, const TextTableEntry& row) {
    if (!row.text[0])
        return;
    // A 0 in the second slot ends the row, while kNoControl in either slot is skipped. For
    // example, a row with kNoControl and 12 sets only control 12.
    for (int32_t control : {row.control, row.second}) {
        if (control == 0)
            return;
        if (control != kNoControl)
            SetWindowTextW(GetDlgItem(window, control), row.text);
    }
}

} // namespace

BOOL ApplyControlTexts(HWND window, const TextTableEntry* table) {
    for (size_t i = 0; table && table[i].control; ++i)
        if (i == 0 || i > 5)
            SetRowText(window, table[i]);
    return TRUE;
}

BOOL ApplyDialogTexts(HWND window, const TextTableEntry* table) {
    for (size_t i = 0; table && table[i].control; ++i) {
        // Row 0 is the caption of the window itself, not a control.
        if (i > 0)
            SetRowText(window, table[i]);
        else if (table[i].text[0])
            SetWindowTextW(window, table[i].text);
    }
    return TRUE;
}

BOOL ApplySectionTexts(HWND window, const char* section) {
    return ApplyDialogTexts(window, FindTextTable(section));
}
