// The overlay page procedure, exported under two names for the page key Property_4. No sheet
// binds it and no template exists for it: it handles no message.
#include "page_procedures.h"

QD_EXPORT INT_PTR CALLBACK Prc_DocOverlayProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

QD_EXPORT INT_PTR CALLBACK Prc_DocOverlayProc_PS(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
