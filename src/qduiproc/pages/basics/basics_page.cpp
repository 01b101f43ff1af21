/*
 * Holds the Basics page's dialog procedure and its initialisation. Every message first passes
 * through the easy-set area and printer-figure button handlers, then help, which ends the message
 * if it handles it. WM_INITDIALOG creates the page state before the common page init, so that the
 * tooltip can be stored in it. It then loads the custom paper data into the work area, limits both
 * number edits and builds the paper list. Commands are ignored until a context is stored, and
 * owner-draw goes to the page's own items before the frame's.
 */
#include "basics_page.h"

#include "basics_paper.h"
#include "dialog_controls.h"

#include "pages/favourites/easyset_area.h"
#include "pages/number_text.h"
#include "pages/page_help.h"
#include "pages/page_procedures.h"
#include "pages/settings_classes.h"
#include "preview/view_toggle.h"
#include "settings/custom_paper_data.h"

#include <page_control_ids.h>

namespace {

constexpr int kOptionItemHeight = 16;

// Limits the edit's text to the digits the range needs, makes the edit the spin's buddy, sets base
// 10 when another base is set, and sets a 32-bit range.
void LimitNumber(HWND page, int edit, int spin, int32_t minimum, int32_t maximum) {
    SendDlgItemMessageW(page, edit, EM_LIMITTEXT, DigitLimit(minimum, maximum), 0);
    SendDlgItemMessageW(page, spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(page, edit)),
                        0);
    if (SendDlgItemMessageW(page, spin, UDM_GETBASE, 0, 0) != 10)
        SendDlgItemMessageW(page, spin, UDM_SETBASE, 10, 0);
    SendDlgItemMessageW(page, spin, UDM_SETRANGE32, minimum, maximum);
}

// PSN_KILLACTIVE answers with BasicsValidate's result. PSN_APPLY updates the paper geometry before
// ApplyPage.
INT_PTR Notified(HWND page, const NMHDR* notice) {
    switch (notice->code) {
    case PSN_SETACTIVE:
        BasicsRefresh(page);
        return 0;
    case PSN_KILLACTIVE:
        return BasicsValidate(page);
    case PSN_APPLY:
        UpdatePaperGeometry(StoredPageContext(page));
        ApplyPage(page);
        return 0;
    }
    return 0;
}

// The owner-drawn option lists get a fixed item height; 1 reports the item as measured.
INT_PTR MeasureItem(MEASUREITEMSTRUCT* item) {
    switch (item->CtlID) {
    case IDC_PAPER_TYPE:
    case IDC_IN_TRAY:
    case IDC_OUT_TRAY:
    case IDC_STORE_JOB:
        item->itemHeight = kOptionItemHeight;
        return 1;
    }
    return 0;
}

} // namespace

void BasicsInitDialog(HWND page, LPARAM lParam) {
    BasicsPageState* state = CreateBasicsPageState(page);
    PageContext* context =
        BeginPageInit(page, lParam, kBasicsFrame, state ? &state->tooltip : nullptr);
    if (UiWorkArea* work = GetUiWorkArea(context))
        ReadCustomPaperData(GetPrinterHandle(context),
                            reinterpret_cast<CustomPaperData*>(work->CustomPaperData));
    LimitNumber(page, IDC_ZOOM, IDC_ZOOM_SPIN, GetZoomMin(), GetZoomMax());
    LimitNumber(page, IDC_COPIES, IDC_COPIES_SPIN, CopiesLimit.minimum, CopiesLimit.maximum);
    BasicsRecords records;
    if (ReachBasicsRecords(page, &records))
        BuildBasicsPaperList(records);
    EndPageInit(page, kBasicsFrame);
}

INT_PTR CALLBACK Prc_DocPaper1Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    EasySetAreaProc(page, message, wParam, lParam);
    HandlePrinterFigureButton(kBasicsPageId, page, message, wParam, lParam);
    if (HandlePageHelp(page, kBasicsPageId, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        BasicsInitDialog(page, lParam);
        return 0;
    case WM_NOTIFY:
        return Notified(page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
        if (!StoredPageContext(page))
            return 0;
        return BasicsCommand(page, LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return DrawBasicsItem(page, item) || DrawFrameItem(page, kBasicsPageId, item);
    }
    case WM_MEASUREITEM:
        return MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DESTROY:
        DestroyBasicsPageState(page);
        return 0;
    }
    return 0;
}
