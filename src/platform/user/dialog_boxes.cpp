// Making dialogs from templates: modeless (CreateDialog*) and modal (DialogBox*), and ending
// them. A modal dialog is played by the handler registered for its template id (or, for a
// template in memory, its caption).
#include "focus.h"
#include "modal_runs.h"
#include "painting.h"
#include "window_tree.h"

#include <qd/platform.h>

using namespace qd::user;

namespace {

// A resource id is answered as is; "#123" gives 123, reading digits until the first non-digit
// ("#12a" gives 12, "#" gives 0); any other name gives -1.
int TemplateIdOf(LPCWSTR name) {
    if (IS_INTRESOURCE(name))
        return static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    if (name[0] == u'#') {
        int value = 0;
        for (LPCWSTR p = name + 1; *p >= u'0' && *p <= u'9'; ++p)
            value = value * 10 + (*p - u'0');
        return value;
    }
    return -1;
}

std::optional<DialogTemplate> FromMemory(LPCDLGTEMPLATEW dialogTemplate) {
    // A template in memory carries no size: it is read as far as its own fields reach.
    auto parsed = ParseDialogTemplate(reinterpret_cast<const BYTE*>(dialogTemplate),
                                      static_cast<size_t>(1) << 24);
    if (!parsed)
        SetLastError(ERROR_INVALID_PARAMETER);
    return parsed;
}

INT_PTR RunTemplate(HINSTANCE instance, const std::optional<DialogTemplate>& parsed, HWND owner,
                    DLGPROC proc, LPARAM initParam, int templateId) {
    if (!parsed)
        return -1;
    // BeginModal may choose the owner: the dialog is created under run.owner, which need not be
    // the owner passed in.
    ModalRun run = BeginModal(owner);
    HWND dialog = CreateDialogFromTemplate(instance, *parsed, DialogOptions{run.owner, false}, proc,
                                           initParam);
    // The template id and caption form the key the registered handler is looked up by; a template
    // from memory comes with id -1, so only its caption can match.
    return RunModal(dialog, run, ModalKey{templateId, parsed->title, false});
}

} // namespace

extern "C" {

// Modeless: the dialog is made and answered at once, with no modal run.
HWND WINAPI CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc,
                               LPARAM initParam) {
    auto parsed = LoadDialogResource(instance, templateName);
    return parsed ? CreateDialogFromTemplate(instance, *parsed, DialogOptions{owner, false}, proc,
                                             initParam)
                  : nullptr;
}

HWND WINAPI CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC proc, LPARAM initParam) {
    auto parsed = FromMemory(dialogTemplate);
    return parsed ? CreateDialogFromTemplate(instance, *parsed, DialogOptions{owner, false}, proc,
                                             initParam)
                  : nullptr;
}

INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc,
                               LPARAM initParam) {
    // A null name is refused before any resource lookup.
    if (!templateName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return RunTemplate(instance, LoadDialogResource(instance, templateName), owner, proc, initParam,
                       TemplateIdOf(templateName));
}

INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC proc, LPARAM initParam) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return RunTemplate(instance, FromMemory(dialogTemplate), owner, proc, initParam, -1);
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = DialogStateOf(dialog);
    // Windows without dialog state answer FALSE and are left untouched; otherwise the result is
    // recorded for the modal run, and the window is not destroyed here.
    if (!state)
        return FALSE;
    *state->outcome = ModalOutcome{true, result};
    // When the focus is on a control inside the dialog, MoveFocus is called with the dialog before
    // the dialog is hidden.
    if (GetFocus() && IsChild(dialog, GetFocus()))
        MoveFocus(dialog);
    if (Window* window = Find(dialog); window && (window->style & WS_VISIBLE)) {
        // Hiding the window and invalidating its rectangle in the parent makes the area under it
        // repaint.
        window->style &= ~WS_VISIBLE;
        if (window->parent)
            MarkInvalid(window->parent, &window->rect, TRUE);
    }
    return TRUE;
}

} // extern "C"
