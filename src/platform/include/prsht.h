// Property sheets and their pages.
#pragma once

#include "winuser.h"

#ifndef RC_INVOKED
struct _PROPSHEETPAGEW;
// A page's callback, called when PSP_USECALLBACK is set, with one of the PSPCB_ values below as
// message.
typedef UINT(CALLBACK* LPFNPSPCALLBACKW)(HWND window, UINT message, struct _PROPSHEETPAGEW* page);
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND sheet, UINT message, LPARAM lParam);

// A page. dwSize is the size of the layout the caller fills (one of the *_SIZE values below, or
// more when the caller appends data of its own, which the sheet copies with the page).
typedef struct _PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    // pszTemplate names a dialog resource in hInstance; with PSP_DLGINDIRECT the page reads
    // pResource, a template already in memory.
    union {
        LPCWSTR pszTemplate;
        LPCDLGTEMPLATEW pResource;
    };
    // hIcon is read with PSP_USEHICON, pszIcon with PSP_USEICONID.
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
    LPCWSTR pszHeaderTitle;
    LPCWSTR pszHeaderSubTitle;
    HANDLE hActCtx;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
} PROPSHEETPAGEW, *LPPROPSHEETPAGEW;
typedef const PROPSHEETPAGEW* LPCPROPSHEETPAGEW;

// Each size ends where the next layout's first member starts: V1 stops before pszHeaderTitle at
// 72, V2 adds the two header strings (88), V3 adds hActCtx (96), and V4 takes the whole struct
// (104).
#define PROPSHEETPAGEW_V1_SIZE offsetof(PROPSHEETPAGEW, pszHeaderTitle)
#define PROPSHEETPAGEW_V2_SIZE offsetof(PROPSHEETPAGEW, hActCtx)
#define PROPSHEETPAGEW_V3_SIZE offsetof(PROPSHEETPAGEW, hbmHeader)
#define PROPSHEETPAGEW_V4_SIZE sizeof(PROPSHEETPAGEW)
// These values need 8-byte pointers: two DWORDs and eight pointer-sized members give 2 × 4 + 8 × 8
// = 72.
static_assert(PROPSHEETPAGEW_V1_SIZE == 72);
static_assert(PROPSHEETPAGEW_V2_SIZE == 88);
static_assert(PROPSHEETPAGEW_V3_SIZE == 96);
static_assert(PROPSHEETPAGEW_V4_SIZE == 104);
#endif

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400
#define PSP_HIDEHEADER 0x00000800
#define PSP_USEHEADERTITLE 0x00001000
#define PSP_USEHEADERSUBTITLE 0x00002000
#define PSP_USEFUSIONCONTEXT 0x00004000

#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

// The sheet.
#ifndef RC_INVOKED
typedef struct _PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszCaption;
    UINT nPages;
    // nStartPage is an index into the pages; with PSH_USEPSTARTPAGE the sheet reads pStartPage
    // instead.
    union {
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    // With PSH_PROPSHEETPAGE, ppsp points to nPages page structs; otherwise phpage holds nPages
    // handles from CreatePropertySheetPageW.
    union {
        LPCPROPSHEETPAGEW ppsp;
        HPROPSHEETPAGE* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
    union {
        HBITMAP hbmWatermark;
        LPCWSTR pszbmWatermark;
    };
    HPALETTE hplWatermark;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
} PROPSHEETHEADERW, *LPPROPSHEETHEADERW;
typedef const PROPSHEETHEADERW* LPCPROPSHEETHEADERW;

// V1 stops before the watermark at 72. nPages is padded to 8 because the union after it holds a
// pointer, so ppsp sits at 56 and pfnCallback at 64.
#define PROPSHEETHEADERW_V1_SIZE offsetof(PROPSHEETHEADERW, hbmWatermark)
#define PROPSHEETHEADERW_V2_SIZE sizeof(PROPSHEETHEADERW)
static_assert(PROPSHEETHEADERW_V1_SIZE == 72);
static_assert(PROPSHEETHEADERW_V2_SIZE == 96);
#endif

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_WIZARDCONTEXTHELP 0x00001000
#define PSH_NOCONTEXTHELP 0x02000000

// Values passed to the sheet's callback when PSH_USECALLBACK is set.
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2

// Notifications the sheet sends its pages: WM_NOTIFY with a PSHNOTIFY.
#ifndef RC_INVOKED
typedef struct _PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
} PSHNOTIFY, *LPPSHNOTIFY;
#endif

// Notification codes count down from PSN_FIRST as unsigned values, so PSN_APPLY is 0U - 202U, that
// is 0xFFFFFF36; compare them with NMHDR.code as UINT.
#define PSN_FIRST (0U - 200U)
#define PSN_LAST (0U - 299U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

// Results a page gives back for a PSN_ notification such as PSN_APPLY.
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2
#define PSNRET_MESSAGEHANDLED 3

// Messages a page sends its sheet.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETTITLEW (WM_USER + 120)
#define PSM_HWNDTOINDEX (WM_USER + 129)
#define PSM_INDEXTOHWND (WM_USER + 130)
#define PSM_PAGETOINDEX (WM_USER + 131)
#define PSM_INDEXTOPAGE (WM_USER + 132)
#define PSM_GETRESULT (WM_USER + 135)

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

#define ID_PSRESTARTWINDOWS 0x2
// Both bits are set, so the value is 3; the two values equal CPSUI_RESTARTWINDOWS and
// CPSUI_REBOOTSYSTEM in compstui.h.
#define ID_PSREBOOTSYSTEM (ID_PSRESTARTWINDOWS | 0x1)

// Control ids of the sheet's own controls.
#define IDC_PROPSHEET_TABCONTROL 0x3020
#define IDC_PROPSHEET_APPLYNOW 0x3021

// page is the page's window handle; Changed enables the Apply button and UnChanged clears that
// page's mark.
#define PropSheet_Changed(sheet, page) SendMessageW(sheet, PSM_CHANGED, (WPARAM)(page), 0)
#define PropSheet_UnChanged(sheet, page) SendMessageW(sheet, PSM_UNCHANGED, (WPARAM)(page), 0)
#define PropSheet_SetCurSel(sheet, hpage, index)                                                   \
    SendMessageW(sheet, PSM_SETCURSEL, (WPARAM)(index), (LPARAM)(hpage))
// Posted rather than sent, so the press is handled after the current message returns;
// CancelToClose below does the same.
#define PropSheet_PressButton(sheet, button)                                                       \
    PostMessageW(sheet, PSM_PRESSBUTTON, (WPARAM)(button), 0)
// The sheet returns the window as the message result, which is cast back to HWND here.
#define PropSheet_GetCurrentPageHwnd(sheet)                                                        \
    ((HWND)SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0))
#define PropSheet_QuerySiblings(sheet, wParam, lParam)                                             \
    SendMessageW(sheet, PSM_QUERYSIBLINGS, wParam, lParam)
#define PropSheet_CancelToClose(sheet) PostMessageW(sheet, PSM_CANCELTOCLOSE, 0, 0)

#ifndef RC_INVOKED
extern "C" {

// The handle goes into PROPSHEETHEADERW.phpage or PSM_ADDPAGE; DestroyPropertySheetPage frees one
// that was never added to a sheet.
HPROPSHEETPAGE WINAPI CreatePropertySheetPageW(LPCPROPSHEETPAGEW page);
BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE page);
// A modal sheet answers when it closes, a positive value on success and -1 on failure; with
// PSH_MODELESS it answers the sheet's window at once.
INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW header);

} // extern "C"
#endif
