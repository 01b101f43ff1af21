// Dialogs: windows made from a template, with the dialog procedure behind DefDlgProcW, the
// dialog font and base units, the remembered focus and the default button.
#pragma once

#include "dialog_template.h"
#include "window_store.h"

#include <memory>

namespace qd::user {

// How a modal run ended; shared with the runner so that it outlives the window.
struct ModalOutcome {
    bool ended = false;
    INT_PTR result = 0;
};

struct DialogState : ControlState {
    int baseX = 8; // dialog base units: a dialog unit is baseX / 4 by baseY / 8 pixels
    int baseY = 16;
    HWND savedFocus = nullptr;
    HFONT ownFont = nullptr; // the font made from the template's font block
    WORD defaultId = 0;
    std::shared_ptr<ModalOutcome> outcome = std::make_shared<ModalOutcome>();
};

struct DialogOptions {
    HWND parent = nullptr; // the owner, or the parent of a child dialog
    bool child = false;    // a child dialog (a property page): popup and frame styles dropped
};

// Makes the dialog: the window, WM_SETFONT, the controls in template order, WM_INITDIALOG and
// the first focus. Null when the window or a control cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate,
                              const DialogOptions& options, DLGPROC proc, LPARAM initParam);
// The dialog template resource of a module; none (last error set) when missing or malformed.
std::optional<DialogTemplate> LoadDialogResource(HINSTANCE instance, LPCWSTR name);
// The dialog state of a dialog window (null for other windows).
DialogState* DialogStateOf(HWND dialog);
// Notes the control that now has the focus in the dialogs that hold it.
void RememberDialogFocus(HWND focus);
// Moves the focus to a control as the dialog manager does: an edit's text is selected first.
void FocusDialogControl(HWND control);
// Dialog units to pixels with the dialog's base units (MulDiv rounding).
int DialogUnitsX(const DialogState& state, int units);
int DialogUnitsY(const DialogState& state, int units);

} // namespace qd::user
