// Constants for resource scripts (.rc): window, dialog and control styles and language ids,
// with their documented values. Macros only, so that the resource compiler's preprocessor
// can read the file. For resource scripts alone: C++ sources include <windows.h> instead.
#pragma once

// ---- window styles --------------------------------------------------------------------------
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

// ---- dialog styles --------------------------------------------------------------------------
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L

// ---- button styles --------------------------------------------------------------------------
#define BS_PUSHBUTTON 0x0L
#define BS_AUTOCHECKBOX 0x3L
#define BS_GROUPBOX 0x7L
#define BS_AUTORADIOBUTTON 0x9L
#define BS_OWNERDRAW 0xBL
#define BS_MULTILINE 0x2000L

// ---- static styles --------------------------------------------------------------------------
#define SS_LEFT 0x0L
#define SS_CENTER 0x1L
#define SS_GRAYFRAME 0x8L
#define SS_BITMAP 0xEL
#define SS_ETCHEDHORZ 0x10L
#define SS_ETCHEDVERT 0x11L
#define SS_CENTERIMAGE 0x200L
#define SS_SUNKEN 0x1000L

// ---- edit styles ----------------------------------------------------------------------------
#define ES_LEFT 0x0L
#define ES_MULTILINE 0x4L
#define ES_AUTOHSCROLL 0x80L
#define ES_READONLY 0x800L
#define ES_NUMBER 0x2000L

// ---- combo box styles -----------------------------------------------------------------------
#define CBS_DROPDOWNLIST 0x3L
#define CBS_OWNERDRAWFIXED 0x10L
#define CBS_OWNERDRAWVARIABLE 0x20L
#define CBS_HASSTRINGS 0x200L

// ---- list box styles ------------------------------------------------------------------------
#define LBS_NOTIFY 0x1L
#define LBS_OWNERDRAWFIXED 0x10L
#define LBS_HASSTRINGS 0x40L
#define LBS_USETABSTOPS 0x80L
#define LBS_NOINTEGRALHEIGHT 0x100L

// ---- up-down control ------------------------------------------------------------------------
#define UPDOWN_CLASS "msctls_updown32"
#define UDS_SETBUDDYINT 0x2L
#define UDS_ALIGNRIGHT 0x4L
#define UDS_AUTOBUDDY 0x10L
#define UDS_ARROWKEYS 0x20L
#define UDS_NOTHOUSANDS 0x80L

// ---- language ids ---------------------------------------------------------------------------
#define LANG_JAPANESE 0x11
#define SUBLANG_JAPANESE_JAPAN 0x01
