// The built-in window classes and the common controls' initialisation (every class is there
// from the start; InitCommonControls only has to succeed).
#include "control_procs.h"
#include "window_store.h"

#include <commctrl.h>

namespace qd::user {

// Running it again does nothing: the flag is set before the loop, so calls from both
// InitCommonControls entry points register each class only once.
void RegisterSystemClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    struct Entry {
        const char16_t* name;
        WNDPROC proc;
        int windowExtra;
        UINT style;
    };
    // windowExtra is the count of extra bytes per window. Only the dialog class "#32770" reserves
    // any (DLGWINDOWEXTRA), and it uses DefDlgProcW directly as its procedure.
    const Entry entries[] = {
        {u"Button", ButtonProc, 0, CS_DBLCLKS | CS_PARENTDC},
        {u"Edit", EditProc, 0, CS_DBLCLKS | CS_PARENTDC},
        {u"Static", StaticProc, 0, CS_DBLCLKS | CS_PARENTDC},
        {u"ListBox", ListBoxProc, 0, CS_DBLCLKS | CS_PARENTDC},
        {u"ComboBox", ComboBoxProc, 0, CS_DBLCLKS | CS_PARENTDC},
        {u"#32770", DefDlgProcW, DLGWINDOWEXTRA, CS_SAVEBITS | CS_DBLCLKS},
        {UPDOWN_CLASSW, UpDownProc, 0, CS_HREDRAW | CS_VREDRAW},
        {TRACKBAR_CLASSW, TrackbarProc, 0, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS},
        {TOOLTIPS_CLASSW, TooltipProc, 0, CS_DBLCLKS | CS_SAVEBITS},
        {WC_TABCONTROLW, TabControlProc, 0, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS},
    };
    for (const Entry& entry : entries) {
        WindowClass cls;
        cls.name = entry.name;
        cls.proc = entry.proc;
        cls.windowExtra = entry.windowExtra;
        // Every class gets CS_GLOBALCLASS on top of its listed style and is marked system before
        // AddClass takes ownership of it.
        cls.style = entry.style | CS_GLOBALCLASS;
        cls.system = true;
        AddClass(std::move(cls));
    }
}

} // namespace qd::user

extern "C" {

void WINAPI InitCommonControls(void) {
    qd::user::RegisterSystemClasses();
}

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    // Only dwSize is checked, and it must match exactly. The ICC flags are ignored, and every
    // class is registered whichever ones are asked for.
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    qd::user::RegisterSystemClasses();
    return TRUE;
}

} // extern "C"
