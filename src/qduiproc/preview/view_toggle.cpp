/*
 * Keeps the document pages' view button in step with the sheet's view flag, which is held in the
 * UI work area. A click flips the flag, relabels the button from the Property_0 text table and
 * repaints the page. When a page becomes active, the button is relabelled for the flag's current
 * value.
 */
#include "view_toggle.h"

#include "picture_panel.h"

#include "pages/page_context.h"
#include "settings/text_tables.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

#include <cstring>

namespace {

const char* WantedKeyword(int templateId, uint32_t viewFlag) {
    // A zero flag means the page shows its own picture, so the button offers the printer.
    if (!viewFlag)
        return "ViewPrinter";
    if (templateId == IDD_WATERMARK)
        return "ViewWatermark";
    if (templateId == IDD_QUALITY)
        return "ViewQuality";
    return "ViewPaper";
}

} // namespace

void SetViewButtonText(int templateId, HWND page, uint32_t viewFlag) {
    const TextTableEntry* row = FindTextTable("Property_0");
    const char* wanted = WantedKeyword(templateId, viewFlag);
    // The table ends at the first row with empty text. A missing table skips the loop, and the
    // first matching row wins.
    for (; row && row->text[0]; ++row)
        if (row->control == IDC_VIEW_TOGGLE && std::strcmp(row->keyword, wanted) == 0) {
            SetDlgItemTextW(page, IDC_VIEW_TOGGLE, row->text);
            return;
        }
}

void HandlePrinterFigureButton(int templateId, HWND page, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    UiWorkArea* work = GetUiWorkArea(StoredPageContext(page));
    if (!work)
        return;
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_VIEW_TOGGLE &&
        HIWORD(wParam) == BN_CLICKED) {
        // Any nonzero flag becomes 0, and 0 becomes 1.
        work->ViewFlag = work->ViewFlag ? 0 : 1;
        SetViewButtonText(templateId, page, work->ViewFlag);
        RedrawPage(page);
    } else if (message == WM_NOTIFY &&
               reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(PSN_SETACTIVE)) {
        // This branch only relabels; PSN_SETACTIVE is a negative constant, hence the cast in the
        // comparison with the unsigned code.
        SetViewButtonText(templateId, page, work->ViewFlag);
    }
}
