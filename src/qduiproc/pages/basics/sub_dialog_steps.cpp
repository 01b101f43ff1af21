/*
 * Opens and cancels a sub-dialog around a scratch copy of the record: OpenSubDialog copies the
 * live record into it, and CancelSubDialog copies it back.
 */
#include "sub_dialog_steps.h"

#include "dialog_controls.h"

#include "constraints/constraint_engine.h"
#include "pages/control_texts.h"
#include "pages/status_line.h"

DocSettings* OpenSubDialog(HWND dialog, LPARAM context, const char* section, int dialogId,
                           int hintId) {
    // The context is stored first, since every later step reads it back from the dialog.
    StorePageContext(dialog, context);
    PageContext* stored = StoredPageContext(dialog);
    ApplyControlTexts(dialog, FindTextTable("Property_0"));
    ApplySectionTexts(dialog, section);
    OnConstrainedControlChange(0, dialog, nullptr, static_cast<uint32_t>(dialogId) << 16);
    ShowHintText(dialog, stored, hintId);
    DocSettings* settings = GetDocSettings(stored);
    DocSettings* scratch = GetScratchSettings(stored);
    if (settings && scratch)
        *scratch = *settings;
    return settings;
}

void CancelSubDialog(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    DocSettings* settings = GetDocSettings(context);
    DocSettings* scratch = GetScratchSettings(context);
    if (settings && scratch)
        *settings = *scratch;
    EndSubDialog(dialog, IDCANCEL);
}

BOOL HandleDialogHelp(UINT message, WPARAM wParam, LPARAM lParam, const HelpPair* pairs) {
    // The pairs table goes to ShowHelp as its data; WM_HELP names the control from HELPINFO, and
    // WM_CONTEXTMENU names it from wParam.
    auto data = reinterpret_cast<ULONG_PTR>(pairs);
    if (message == WM_HELP) {
        ShowHelp(static_cast<HWND>(reinterpret_cast<HELPINFO*>(lParam)->hItemHandle), HELP_WM_HELP,
                 data);
        return TRUE;
    }
    if (message == WM_CONTEXTMENU) {
        ShowHelp(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU, data);
        return TRUE;
    }
    return FALSE;
}
