// Common dialogs: the colour chooser.
#pragma once

#include "winuser.h"

typedef UINT_PTR(CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagCHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
} CHOOSECOLORW, *LPCHOOSECOLORW;
// Holds only with 8-byte pointers. lStructSize, rgbResult and Flags each come before a
// pointer-sized member, so each takes 8 bytes: 3 × 8 + 6 × 8 = 72.
static_assert(sizeof(CHOOSECOLORW) == 72);

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002

extern "C" {

BOOL WINAPI ChooseColorW(LPCHOOSECOLORW chooseColor);
// Answers why the last common-dialog call failed, such as one of the CDERR_ values, and zero when
// the user only cancelled.
DWORD WINAPI CommDlgExtendedError(void);

} // extern "C"
