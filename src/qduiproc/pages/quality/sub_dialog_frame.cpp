/*
 * Drives the shared part of the Quality sub-dialogs' procedures around a SubDialogFrame's hooks.
 * Set-up stores the page context, applies the texts and the constraint check, and keeps a scratch
 * copy of the record before the dialog's own setUp runs. Cancel restores that copy; help, Cancel
 * and then the frame's command hook see later messages, in that order.
 */
#include "sub_dialog_frame.h"

#include "pages/control_texts.h"
#include "pages/page_frame.h"
#include "pages/status_line.h"

namespace {

void SetUp(const SubDialogFrame& frame, HWND dialog, LPARAM lParam) {
    StorePageContext(dialog, lParam);
    PageContext* context = StoredPageContext(dialog);
    // The shared table comes first, so the dialog's own section can override its texts.
    ApplyControlTexts(dialog, FindTextTable("Property_0"));
    ApplySectionTexts(dialog, frame.textSection);
    CheckWholeDialog(dialog, frame.dialogId);
    DocSettings* settings = GetDocSettings(context);
    DocSettings* scratch = GetScratchSettings(context);
    if (settings && scratch)
        *scratch = *settings;
    // setUp gets the record only when a scratch copy was taken, so a dialog never edits settings
    // that Cancel could not restore.
    frame.setUp(dialog, scratch ? settings : nullptr);
}

INT_PTR Cancel(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    DocSettings* settings = GetDocSettings(context);
    const DocSettings* scratch = GetScratchSettings(context);
    if (settings && scratch)
        *settings = *scratch;
    EndDialog(dialog, 2);
    return 1;
}

} // namespace

void CheckWholeDialog(HWND dialog, int dialogId) {
    RunPageConstraintPass(dialog, nullptr, dialogId);
    ShowHintText(dialog, StoredPageContext(dialog), dialogId);
}

INT_PTR SubDialogMessage(const SubDialogFrame& frame, HWND dialog, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetUp(frame, dialog, lParam);
        return 0;
    }
    if (message == WM_COMMAND && !StoredPageContext(dialog))
        return 0;
    if (HandleDialogHelp(dialog, frame.help, message, wParam, lParam))
        return 1;
    if (message != WM_COMMAND)
        return 0;
    if (LOWORD(wParam) == IDCANCEL)
        return Cancel(dialog);
    return frame.command(dialog, LOWORD(wParam), HIWORD(wParam));
}
