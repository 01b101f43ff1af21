// Help for the pages: the help file QD.HLP beside this library, each page's context number
// (PSN_HELP) and its list of control help contexts (WM_HELP, WM_CONTEXTMENU).
#pragma once

#include <windows.h>

// A control without help.
inline constexpr DWORD kNoHelpContext = 0xFFFFFFFF;

struct HelpPair {
    DWORD control;
    DWORD context;
};

// The page's help context by its template id; 0 for a template that is no page.
DWORD PageHelpContext(int templateId);
// The page's {control, context} pairs, ended by {0, 0}, as WinHelp reads them; none for a
// template that is no page.
const HelpPair* HelpContextPairs(int templateId);

// Opens the help file beside this library with WinHelpW; nothing is reported.
void ShowHelp(HWND window, UINT command, ULONG_PTR data);

// Help on a window's controls: WM_HELP (for the control asked about) and WM_CONTEXTMENU
// (for the window in wParam) with the window's pairs. TRUE when the message was one of them.
BOOL HandleControlHelp(const HelpPair* pairs, UINT message, WPARAM wParam, LPARAM lParam);
// The help requests of a page: WM_HELP (for the control asked about), WM_CONTEXTMENU (for
// the window in wParam) and PSN_HELP. TRUE when the message was one of them.
BOOL HandlePageHelp(HWND page, int templateId, UINT message, WPARAM wParam, LPARAM lParam);
