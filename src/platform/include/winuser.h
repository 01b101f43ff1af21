// Windows, messages, dialogs, the standard controls, message boxes, help and system metrics
// of the user library (the character and wsprintf functions are declared with the kernel's, in
// winbase.h). Drawing (fonts, DrawTextW, FillRect, system colours, bitmap loading)
// belongs to wingdi.h. Resource scripts may include it for the constants: the declarations
// are hidden from them (RC_INVOKED).
#pragma once

#ifndef RC_INVOKED
#include "windef.h"
#include "winerror.h"
#endif

// ---- procedures and handles ---------------------------------------------------------------
#ifndef RC_INVOKED
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// A dialog procedure returns TRUE when it handled the message and FALSE to let the default dialog
// handling run. An answer other than that flag is stored at DWLP_MSGRESULT, because the return
// value carries only the flag.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
#endif

// HWND_DESKTOP and HWND_TOP share the value 0. A null handle passed as SetWindowPos's insertAfter
// therefore means the top of the z-order, not "no window".
#define HWND_DESKTOP ((HWND)0)
// As the target of SendMessageW or PostMessageW this addresses every top-level window, not one
// window with that handle value.
#define HWND_BROADCAST ((HWND)0xFFFF)
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
// HWND_TOPMOST and HWND_NOTOPMOST are negative pseudo-handles for SetWindowPos's insertAfter. They
// move a window into or out of the topmost band instead of naming a sibling.
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
// The most negative int, 0x80000000 read as signed. CreateWindowExW takes it in x or width to let
// the system choose position or size; a value no real coordinate takes keeps it unambiguous.
#define CW_USEDEFAULT ((int)0x80000000)

// ---- window messages ------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_PARENTNOTIFY 0x0210
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
// Numbers below WM_USER belong to the system. A class may define private messages from WM_USER up,
// but the dialog messages DM_GETDEFID to DM_REPOSITION already take WM_USER + 0 to + 2 (0x0400 to
// 0x0402), so a dialog's own messages start above them.
#define WM_USER 0x0400
// From WM_APP (0x8000) up, numbers are for application-wide messages that no window class claims.
#define WM_APP 0x8000

// Compare a WM_SYSCOMMAND wParam with SC_CLOSE only after masking with 0xFFF0, because the system
// uses the low four bits itself.
#define SC_CLOSE 0xF060

// WM_NCHITTEST answers
#define HTERROR (-2)
// Hit-test answers travel as an LRESULT, so HTERROR and HTTRANSPARENT arrive negative and must be
// compared as signed values.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1

// WM_SIZE
#define SIZE_RESTORED 0

// mouse key flags of the mouse messages
#define MK_LBUTTON 0x0001
// These bits combine in the wParam of mouse messages: a left click with Ctrl held gives 0x0009
// (MK_LBUTTON | MK_CONTROL).
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// ---- window styles --------------------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
// WS_POPUP and WS_CHILD are not combined; WS_OVERLAPPED is the absence of both, value 0.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_CAPTION is WS_BORDER | WS_DLGFRAME, so (style & WS_CAPTION) != 0 is also true for a bare
// border; test == WS_CAPTION to find a caption.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. The window
// decides the meaning: group and tab stop on dialog controls, caption boxes on windows with a
// system menu.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Evaluates to 0x00CF0000: the caption 0x00C00000 plus 0x00080000, 0x00040000, 0x00020000 and
// 0x00010000.
#define WS_OVERLAPPEDWINDOW                                                                        \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// Evaluates to 0x80880000.
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

// Extended styles go in CreateWindowExW's exStyle and GWL_EXSTYLE, a DWORD separate from the WS_
// style, so their values may repeat WS_ bits without clashing.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_RTLREADING 0x00002000L
// Lets dialog keyboard navigation descend into this window's children, as for a nested dialog made
// with DS_CONTROL.
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L

// class styles
#define CS_VREDRAW 0x0001
// Class styles go in WNDCLASSW.style and apply to every window of the class. For example,
// CS_HREDRAW | CS_VREDRAW (0x0003) repaints the whole client area on any resize.
#define CS_HREDRAW 0x0002
// Without CS_DBLCLKS, a double click arrives as two WM_LBUTTONDOWN messages rather than
// WM_LBUTTONDBLCLK.
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
// CS_OWNDC, CS_CLASSDC and CS_PARENTDC each choose how GetDC finds a device context, and are used
// one at a time.
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// ---- window classes and creation -----------------------------------------------------------
#ifndef RC_INVOKED
typedef struct tagWNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    // Extra bytes reserved per class and per window. GetWindowLongPtrW reads the window's bytes at
    // non-negative indexes, and a dialog class reserves DLGWINDOWEXTRA of them.
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // DefWindowProcW paints the background with this brush on WM_ERASEBKGND; a system colour index
    // plus one may be given in its place.
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    // CreateWindowExW's className must match this name. UnregisterClassW removes the class by the
    // same name and instance.
    LPCWSTR lpszClassName;
} WNDCLASSW, *PWNDCLASSW, *LPWNDCLASSW;

typedef struct tagWNDCLASSEXW {
    // Must hold sizeof(WNDCLASSEXW) before RegisterClassExW or GetClassInfoExW is called.
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXW, *PWNDCLASSEXW, *LPWNDCLASSEXW;

// The lParam of WM_NCCREATE and WM_CREATE points at this copy of CreateWindowExW's arguments.
// lpCreateParams is that call's last argument, param, the usual way to hand an object pointer to a
// new window.
typedef struct tagCREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Size and position come in the reverse of CreateWindowExW's order (cy, cx, y, x), so read
    // them by name.
    int cy;
    int cx;
    int y;
    int x;
    // A LONG here where CreateWindowExW takes a DWORD, so a style with WS_POPUP reads as negative.
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;
#endif

// window words
#define GWLP_WNDPROC (-4)
// Negative indexes reach system fields, while non-negative ones are byte offsets into the
// cbWndExtra area. Handle and pointer fields need the Ptr functions on 64-bit, since
// GetWindowLongW returns 32 bits.
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
// GWL_ID and GWL_USERDATA equal their GWLP_ forms; only the function called decides the width
// read.
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_USERDATA (-21)
// A dialog procedure stores a message's answer here with SetWindowLongPtrW and then returns TRUE.
#define DWLP_MSGRESULT 0
// The dialog slots follow one another from offset 0. With 8-byte LRESULT and pointers under
// 64-bit, DWLP_DLGPROC is 8 and DWLP_USER 16; under 32-bit they are 4 and 8.
#define DWLP_DLGPROC (DWLP_MSGRESULT + sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + sizeof(DLGPROC))
// Extra bytes reserved by a class used for dialogs. The DWLP_ slots lie inside them: the last ends
// at 24 under 64-bit.
#define DLGWINDOWEXTRA 30

// GetWindow
#define GW_HWNDFIRST 0
// GW_HWNDFIRST to GW_HWNDPREV walk the z-order among the window's siblings. GW_CHILD gives the
// topmost child, and GW_OWNER gives the owner rather than the parent.
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

// GetAncestor
#define GA_PARENT 1
// GA_PARENT stops at the direct parent, and GA_ROOT follows parents up to the top-level window.
// GA_ROOTOWNER also follows owners.
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// ShowWindow
#define SW_HIDE 0
// SW_NORMAL equals SW_SHOWNORMAL. The values 0 to 10 are single commands for ShowWindow, not
// flags, so they do not combine.
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
// Uses the show command the process was started with.
#define SW_SHOWDEFAULT 10

// SetWindowPos
#define SWP_NOSIZE 0x0001
// Bit flags ORed into SetWindowPos's flags. SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER (0x0007) with
// SWP_FRAMECHANGED applies a changed style without moving the window.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200

// RedrawWindow
#define RDW_INVALIDATE 0x0001
// The flags come in opposing pairs: INVALIDATE/VALIDATE, INTERNALPAINT/NOINTERNALPAINT,
// ERASE/NOERASE, ALLCHILDREN/NOCHILDREN and FRAME/NOFRAME. One flag of each pair is given at a
// time.
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
// RDW_UPDATENOW paints before RedrawWindow returns, and RDW_ERASENOW only erases. Without them,
// painting waits for the message loop.
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// ---- messages and the queue ---------------------------------------------------------------
#ifndef RC_INVOKED
typedef struct tagMSG {
    // Null for messages posted to the thread with no window; DispatchMessageW has no procedure to
    // give those to.
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // GetMessageW and PeekMessageW fill in the posting time in milliseconds and the cursor
    // position in screen coordinates.
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;
#endif

// PeekMessageW's remove argument. Since PM_NOREMOVE is 0, leaving out PM_REMOVE keeps the message
// queued for the next GetMessageW.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#ifndef RC_INVOKED
// WM_NOTIFY's lParam points at this header, and each larger notification struct begins with it.
// The receiver reads code first, then casts to the struct that code implies.
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;

// BeginPaint fills this struct and validates the update region. The same struct goes to EndPaint,
// and hdc is usable only between the two calls.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    // Nonzero when the background was not erased and the window must erase it itself.
    BOOL fErase;
    // The area needing repainting, in client coordinates; drawing outside it is clipped.
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;
#endif

// ---- keyboard -------------------------------------------------------------------------------
#define VK_LBUTTON 0x01
// Virtual-key codes arrive in the wParam of WM_KEYDOWN and WM_KEYUP and are GetKeyState's
// argument. Letters and digits use their uppercase ASCII codes and need no constant.
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key.
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F4 0x73

// ---- dialogs --------------------------------------------------------------------------------
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
// With DS_SETFONT, the template carries a point size and font name after the title, and the dialog
// sends WM_SETFONT to each control.
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
// Creates the dialog as a child that joins its parent dialog's tab order.
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
// Evaluates to 0x48.
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
// DM_GETDEFID puts this in the high word of its answer when a default button exists, with that
// button's id in the low word.
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers
#define DLGC_WANTARROWS 0x0001
// A control ORs these into its WM_GETDLGCODE answer to keep keys that IsDialogMessageW would
// otherwise use for navigation. A multi-line edit answering DLGC_WANTALLKEYS | DLGC_HASSETSEL
// (0x000C) also gets Enter and Tab.
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// Same bit as DLGC_WANTALLKEYS.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
// These let the dialog move the default-button look from one push button to another.
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Dialog templates in memory; the variable parts follow each fixed part (see
// DialogBoxIndirectParamW).
#ifndef RC_INVOKED
#pragma pack(push, 2)
typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    // Count of DLGITEMTEMPLATE entries that follow; each entry starts on a DWORD boundary in
    // memory.
    WORD cdit;
    // Position and size are in dialog units, derived from the dialog font; MapDialogRect converts
    // them to pixels.
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEW;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEW;
// Same type as LPCDLGTEMPLATEW.
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;

typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    // A WORD here, so a template cannot express a control id above 65535.
    WORD id;
} DLGITEMTEMPLATE;
#pragma pack(pop)
// Packing to 2 keeps the format's 18 bytes: 4 + 4 + 2 + 4×2. Natural alignment of the DWORD
// members would pad the struct to 20.
static_assert(sizeof(DLGTEMPLATE) == 18);
// 4 + 4 + 4×2 + 2 = 18, likewise unpadded.
static_assert(sizeof(DLGITEMTEMPLATE) == 18);
#endif

// standard command ids
#define IDOK 1
// MessageBoxW returns these ids, and they are the usual ids for the matching buttons. In a dialog,
// Esc sends WM_COMMAND with IDCANCEL, and Enter sends the default button's id (IDOK when none is
// set).
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// ---- owner-drawn items ----------------------------------------------------------------------
#define ODT_MENU 1
// CtlType values in the owner-draw structs, telling which kind of control is asking.
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5

// itemAction tells why WM_DRAWITEM came: a full redraw, or only a change of selection or focus
// that can be drawn incrementally.
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004

// itemState bits combine; a selected item with focus has 0x0011.
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000

#ifndef RC_INVOKED
// WM_DRAWITEM's lParam points at this struct. The owner draws into hDC within rcItem and should
// leave the DC's state as it found it.
typedef struct tagDRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    // For an empty list or combo box this is (UINT)-1, with only a focus rectangle to draw.
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    // The value set with LB_SETITEMDATA or CB_SETITEMDATA, or the item itself in an owner-drawn
    // box without strings.
    ULONG_PTR itemData;
} DRAWITEMSTRUCT, *PDRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;

// The owner fills itemHeight (and itemWidth for menus) in WM_MEASUREITEM. Fixed-height boxes ask
// once; variable-height boxes ask once per item.
typedef struct tagMEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *PMEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;

// Sent with WM_DELETEITEM as an item leaves a box, so the owner can release what itemData refers
// to.
typedef struct tagDELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    ULONG_PTR itemData;
} DELETEITEMSTRUCT, *PDELETEITEMSTRUCT, *LPDELETEITEMSTRUCT;

// WM_COMPAREITEM asks the owner to order two items of a sorted owner-drawn box without strings.
// The answer is -1, 0 or 1 as item 1 sorts before, with or after item 2.
typedef struct tagCOMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    DWORD dwLocaleId;
} COMPAREITEMSTRUCT, *PCOMPAREITEMSTRUCT, *LPCOMPAREITEMSTRUCT;
#endif

// ---- buttons --------------------------------------------------------------------------------
#define BS_PUSHBUTTON 0x00000000L
// DM_SETDEFID and BM_SETSTYLE move this default look between push buttons.
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
// The low four bits hold a single button type, not flags. BS_AUTORADIOBUTTON | BS_NOTIFY is
// 0x4009, and masking gives 9.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
// Zero: a button shows text unless BS_ICON or BS_BITMAP is set.
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
// BS_CENTER is BS_LEFT | BS_RIGHT, and BS_VCENTER is BS_TOP | BS_BOTTOM, so each axis is a two-bit
// field. Test with (style & BS_CENTER) == BS_LEFT, not a single-bit test.
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

// Button notifications arrive in the high word of WM_COMMAND's wParam, with the control id in the
// low word and the button's handle in lParam.
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_PUSHED BN_HILITE
#define BN_UNPUSHED BN_UNHILITE
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// BM_GETCHECK answers BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE. BM_GETSTATE adds the
// BST_PUSHED and BST_FOCUS bits to that value.
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
// Simulates a press and release, so the parent gets BN_CLICKED as if from the mouse.
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7

#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
// Only three-state buttons (BS_3STATE, BS_AUTO3STATE) take this value.
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// ---- edit controls --------------------------------------------------------------------------
#define ES_LEFT 0x0000L
// Alignment values of the low two bits: left 0, centre 1, right 2.
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
// Without ES_WANTRETURN, Enter in a multi-line edit inside a dialog goes to the default button.
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

// Sent in the high word of WM_COMMAND's wParam. EN_UPDATE comes after the text changes but before
// it is shown, and EN_CHANGE after it is shown.
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// Answers the start in the low word and the end in the high word, and also writes both through
// wParam and lParam when these point to DWORDs. The packed words cannot hold positions above
// 65535.
#define EM_GETSEL 0x00B0
// wParam is the start and lParam the end. Start 0 with end -1 selects everything; start -1 removes
// the selection.
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_LINEFROMCHAR 0x00C9
// A character of 0 shows the text plainly.
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
#define EM_GETLIMITTEXT 0x00D5

// ---- static controls ------------------------------------------------------------------------
#define SS_LEFT 0x00000000L
// Static types fill the low five bits because they run up to SS_ETCHEDFRAME, 0x12 = 18, beyond
// four bits. Exactly one type is chosen.
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_USERITEM 0x0000000AL
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ENHMETAFILE 0x0000000FL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
#define SS_REALSIZECONTROL 0x00000040L
// Shows & as itself instead of underlining the next character.
#define SS_NOPREFIX 0x00000080L
// The STN_ notifications reach the parent only with this style.
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_RIGHTJUST 0x00000400L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L

#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
// STM_SETIMAGE takes an IMAGE_ type in wParam and the handle in lParam, and answers the previous
// handle.
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

#ifndef IMAGE_BITMAP
// Guarded so a header that already defines these three does not define them again;
// IMAGE_ENHMETAFILE is defined here in either case.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#endif
#define IMAGE_ENHMETAFILE 3

// ---- list boxes -----------------------------------------------------------------------------
#define LBS_NOTIFY 0x0001L
// With LBS_SORT, LB_ADDSTRING places the string in sorted order and answers its index, while
// LB_INSERTSTRING ignores sorting.
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
// In owner-drawn boxes without LBS_HASSTRINGS, the string arguments are item data, and sorting
// goes through WM_COMPAREITEM.
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NODATA 0x2000L
#define LBS_NOSEL 0x4000L
#define LBS_COMBOBOX 0x8000L
// Evaluates to 0x00A00003, mixing WS_ bits with LBS_ bits in the one style DWORD.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// In the high word of WM_COMMAND's wParam, -2 arrives as 0xFFFE; compare it as (WORD)LBN_ERRSPACE
// or after casting to short.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// Index-returning messages answer LB_ERR or LB_ERRSPACE on failure, so a negative result is never
// an index.
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
// Only meaningful for single-selection boxes; multiple-selection boxes use LB_GETSELCOUNT and
// LB_GETSELITEMS.
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
// Counts characters without the terminator, so LB_GETTEXT's buffer needs one more.
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
// Matches a prefix without regard to case. It starts after the index in wParam and wraps around;
// wParam -1 searches from the start, and LB_FINDSTRINGEXACT needs the whole string to match.
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTABSTOPS 0x0192
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// ---- combo boxes ----------------------------------------------------------------------------
#define CBS_SIMPLE 0x0001L
// The low two bits pick the kind: CBS_SIMPLE 1, CBS_DROPDOWN 2, and CBS_DROPDOWNLIST 3, which has
// no editable field.
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

// CBN_ERRSPACE is -1, not -2 as for list boxes, so in the high word it reads 0xFFFF.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
// The CB_ messages mirror list-box messages under other numbers (CB_GETCOUNT 0x0146, LB_GETCOUNT
// 0x018B), so they are not interchangeable.
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// ---- scroll codes of WM_HSCROLL and WM_VSCROLL ----------------------------------------------
#define SB_LINEUP 0
// Each vertical code shares its number with a horizontal one (SB_LINEUP and SB_LINELEFT are both
// 0). The message, WM_VSCROLL or WM_HSCROLL, says which is meant.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// For the two thumb codes, the position is in the high word of wParam and so is limited to 16
// bits.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// ---- help -----------------------------------------------------------------------------------
#define HELPINFO_WINDOW 0x0001
// Values of HELPINFO.iContextType.
#define HELPINFO_MENUITEM 0x0002

#ifndef RC_INVOKED
// WM_HELP's lParam points at this struct, with cbSize holding its size.
typedef struct tagHELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
} HELPINFO, *LPHELPINFO;
#endif

// WinHelpW's command argument; the meaning of its data argument depends on the command, such as a
// context number for HELP_CONTEXT or a keyword string for HELP_KEY.
#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
// HELP_INDEX and HELP_CONTENTS share 3; HELP_SETINDEX and HELP_SETCONTENTS share 5.
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_HELPONHELP 0x0004L
#define HELP_SETINDEX 0x0005L
#define HELP_SETCONTENTS 0x0005L
#define HELP_CONTEXTPOPUP 0x0008L
#define HELP_FORCEFILE 0x0009L
#define HELP_KEY 0x0101L
#define HELP_COMMAND 0x0102L
#define HELP_PARTIALKEY 0x0105L
#define HELP_MULTIKEY 0x0201L
#define HELP_SETWINPOS 0x0203L
#define HELP_CONTEXTMENU 0x000A
#define HELP_FINDER 0x000B
// Used in answer to WM_HELP, with data pointing at pairs of control id and context number ended by
// zeros.
#define HELP_WM_HELP 0x000C
#define HELP_SETPOPUP_POS 0x000D

// ---- message boxes --------------------------------------------------------------------------
#define MB_OK 0x00000000L
// The low nibble (MB_TYPEMASK) holds one button set, 0 to 6.
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_TYPEMASK 0x0000000FL
// Icon values are not single bits: MB_ICONEXCLAMATION 0x30 is MB_ICONHAND | MB_ICONQUESTION.
// Select one with (type & MB_ICONMASK) == value.
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONMASK 0x000000F0L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
// The default button is a number in bits 8 to 11. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is
// 0x124, which the three masks split into 4, 0x20 and 0x100.
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
// Adds a Help button that sends WM_HELP to the owner without closing the box.
#define MB_HELP 0x00004000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

// ---- system metrics -------------------------------------------------------------------------
#define SM_CXSCREEN 0
// GetSystemMetrics indexes, partly out of numeric order (SM_MOUSEPRESENT 19 sits near the end), so
// check the whole list before adding a value.
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_DBCSENABLED 42
#define SM_CMOUSEBUTTONS 43
// Aliases of the DLGFRAME and FRAME indexes.
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_SECURE 44
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_NETWORK 63
#define SM_CLEANBOOT 67
#define SM_MOUSEPRESENT 19
// Size of the rectangle spanning all monitors.
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_REMOTESESSION 0x1000

// ---- MessageBeep sounds ---------------------------------------------------------------------
#define MB_SIMPLEBEEP 0xFFFFFFFF

#ifndef RC_INVOKED
extern "C" {

// ---- classes and windows ----------------------------------------------------------------------
ATOM WINAPI RegisterClassW(const WNDCLASSW* wndClass);
// Answers the class atom, or 0 on failure, such as a name already registered for the instance.
ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wndClass);
BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL WINAPI GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wndClass);
int WINAPI GetClassNameW(HWND window, LPWSTR className, int maxCount);

// Sends WM_NCCREATE and WM_CREATE to the new window before returning, with param reaching it as
// lpCreateParams. A procedure answering -1 to WM_CREATE makes the call return null.
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
// Children are destroyed too. The window receives WM_DESTROY and finally WM_NCDESTROY, after which
// its handle must not be used.
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
BOOL WINAPI IsChild(HWND parent, HWND window);
HWND WINAPI GetParent(HWND window);
HWND WINAPI GetAncestor(HWND window, UINT flags);
HWND WINAPI GetWindow(HWND window, UINT command);
// Returning FALSE from the callback stops EnumChildWindows, which also visits grandchildren.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC enumProc, LPARAM lParam);

LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index);
// Answers the previous value. Because 0 can be a real previous value, telling failure apart needs
// SetLastError(0) before the call and GetLastError after it.
LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LONG WINAPI GetWindowLongW(HWND window, int index);
LONG WINAPI SetWindowLongW(HWND window, int index, LONG value);

// Properties are named per-window handles and should be removed with RemovePropW before the window
// is destroyed.
BOOL WINAPI SetPropW(HWND window, LPCWSTR name, HANDLE data);
HANDLE WINAPI GetPropW(HWND window, LPCWSTR name);
HANDLE WINAPI RemovePropW(HWND window, LPCWSTR name);

BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text);
// maxCount includes the terminator, and the answer counts the characters copied without it.
int WINAPI GetWindowTextW(HWND window, LPWSTR text, int maxCount);
int WINAPI GetWindowTextLengthW(HWND window);

BOOL WINAPI EnableWindow(HWND window, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND window);
// Answers whether the window was visible before, not whether the call succeeded.
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI IsWindowVisible(HWND window);

// ---- geometry -------------------------------------------------------------------------------
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// insertAfter is a sibling or an HWND_ value and is ignored with SWP_NOZORDER. cx and cy are
// ignored with SWP_NOSIZE, x and y with SWP_NOMOVE.
BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
// The client rectangle starts at 0,0, so right and bottom are the width and height.
BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
BOOL WINAPI ScreenToClient(HWND window, LPPOINT point);
BOOL WINAPI ClientToScreen(HWND window, LPPOINT point);
// A null from or to means screen coordinates. The answer packs the horizontal offset added in its
// low word and the vertical offset in its high word.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// Grows a wanted client rectangle into the window rectangle needed for the given styles and menu.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(LPRECT rect);
BOOL WINAPI CopyRect(LPRECT to, const RECT* from);
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
// Right and bottom are exclusive: a rectangle is empty when right <= left or bottom <= top.
BOOL WINAPI IsRectEmpty(const RECT* rect);
BOOL WINAPI EqualRect(const RECT* a, const RECT* b);
BOOL WINAPI PtInRect(const RECT* rect, POINT point);
// Answers FALSE and sets out empty when a and b do not overlap.
BOOL WINAPI IntersectRect(LPRECT out, const RECT* a, const RECT* b);
BOOL WINAPI UnionRect(LPRECT out, const RECT* a, const RECT* b);

// ---- painting -------------------------------------------------------------------------------
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL WINAPI ValidateRect(HWND window, const RECT* rect);
BOOL WINAPI UpdateWindow(HWND window);
// When region is given, it takes the place of rect; with both null, the whole client area is
// meant.
BOOL WINAPI RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
HDC WINAPI GetDC(HWND window);
// Each GetDC is paired with ReleaseDC for the same window; BeginPaint's DC goes back through
// EndPaint instead.
int WINAPI ReleaseDC(HWND window, HDC dc);
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);

// ---- messages -------------------------------------------------------------------------------
LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message and returns at once, so anything wParam or lParam points to must outlive the
// handling. SendMessageW instead calls the procedure and waits for its answer.
BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The next GetMessageW then retrieves WM_QUIT with wParam equal to exitCode and returns 0.
void WINAPI PostQuitMessage(int exitCode);
// Answers nonzero for a message, 0 for WM_QUIT and -1 on error. A loop on while (GetMessageW(...))
// keeps running after an error, so test for > 0.
BOOL WINAPI GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
BOOL WINAPI PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Posts WM_CHAR for key messages; run it before DispatchMessageW on each message that
// IsDialogMessageW did not take.
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageW(const MSG* msg);
// A subclassing procedure passes messages on through this to the procedure it replaced via
// GWLP_WNDPROC.
LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam);
LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- focus and keyboard ---------------------------------------------------------------------
HWND WINAPI SetFocus(HWND window);
HWND WINAPI GetFocus(void);
HWND WINAPI GetActiveWindow(void);
// The high bit (a negative SHORT) means the key is down, and the low bit that a toggle key is on.
// The state is as of the current message, not the physical key now.
SHORT WINAPI GetKeyState(int virtualKey);
// Answers the window that held the capture before, or null.
HWND WINAPI SetCapture(HWND window);
BOOL WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);
UINT WINAPI GetDoubleClickTime(void);

// ---- dialogs --------------------------------------------------------------------------------
HWND WINAPI CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam);
// The modeless forms return at once. The program's loop must pass messages through
// IsDialogMessageW for keyboard navigation, and the dialog is ended with DestroyWindow.
HWND WINAPI CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC dialogProc, LPARAM initParam);
// Runs its own message loop and disables the owner until EndDialog. It answers EndDialog's result,
// or -1 if creation failed; initParam arrives as WM_INITDIALOG's lParam.
INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam);
INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC dialogProc, LPARAM initParam);
// Only marks a DialogBox dialog to end; the dialog is destroyed after the dialog procedure
// returns.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
LRESULT WINAPI DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Answers nonzero when it handled msg, which must then not reach TranslateMessage or
// DispatchMessageW.
BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG msg);
HWND WINAPI GetDlgItem(HWND dialog, int id);
int WINAPI GetDlgCtrlID(HWND window);
LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT WINAPI GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount);
BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// When translated is not null, it receives FALSE if the text is not a number or overflows, and the
// answer is then 0. isSigned allows a leading minus sign.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
// Checks checkId and unchecks every other button with an id from firstId to lastId inclusive, so a
// group's ids must be consecutive.
BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// The horizontal base unit is in the low word and the vertical one in the high word, for the
// system font. One horizontal dialog unit is a quarter of the horizontal base unit, and one
// vertical unit an eighth of the vertical.
LONG WINAPI GetDialogBaseUnits(void);
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);

// ---- message boxes, sounds and help ---------------------------------------------------------
int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Answers the ID value of the pressed button, or 0 on failure; language selects the language of
// the button texts.
int WINAPI MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD language);
// Takes MB_OK, an MB_ICON value, or MB_SIMPLEBEEP.
BOOL WINAPI MessageBeep(UINT type);
BOOL WINAPI WinHelpW(HWND window, LPCWSTR helpFile, UINT command, ULONG_PTR data);

// ---- system metrics and icons ---------------------------------------------------------------
int WINAPI GetSystemMetrics(int index);
// name may be a resource id cast to a pointer; a null instance selects a predefined system icon.
HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name);

} // extern "C"
#endif
