// What the parts of the Basics page share: the page's own state beside its window, the page
// frame's description of it, and the records a handler works on.
#pragma once

#include "pages/page_context.h"
#include "pages/page_frame.h"
#include "settings/paper_list.h"

#include <page_template_ids.h>

inline constexpr int kBasicsPageId = IDD_BASICS;

// Kept beside the page window from WM_INITDIALOG to WM_DESTROY. Each page has its own paper
// list, so that a second sheet open in the process neither uses nor frees it.
struct BasicsPageState {
    HWND tooltip;
    PaperListEntry* papers;
    int paperCount;
    // Set while the page writes the zoom or copies edit itself, so that the edit's change
    // notice is not taken for the user's.
    int quietWrites;
};

extern const PageFrame kBasicsFrame;

// Made at WM_INITDIALOG; none before and after the page's life.
BasicsPageState* CreateBasicsPageState(HWND page);
BasicsPageState* BasicsPageStateOf(HWND page);
void DestroyBasicsPageState(HWND page);
// The page's tooltip window for the constraint checks; none before WM_INITDIALOG.
HWND BasicsTooltip(HWND page);

// The records a handler works on; `settings` is none until the page has its context.
struct BasicsRecords {
    HWND page;
    PageContext* context;
    DocSettings* settings;
    DEVMODEW* devmode;
    BasicsPageState* state;
};
// FALSE while the page has no context or no settings record.
bool ReachBasicsRecords(HWND page, BasicsRecords* records);

// The change protocol's description of a change of `control` on the page.
ControlChange BasicsChange(HWND page, int control);
// The sheet hears of a change: PSM_CHANGED, the settings name no favourite, the page repaints.
void MarkBasicsChanged(HWND page);
// The binding corner and the N-up order after an orientation change; each fix-up that
// corrected something marks the page changed.
void FixLayoutAfterOrientation(const BasicsRecords& records);
// The page writes a number into the zoom or copies edit and the spin's position; the edit's
// change notice that follows is not taken for the user's.
void ShowQuietNumber(const BasicsRecords& records, int edit, int spin, int32_t value);
// TRUE while such a write is under way.
bool IsQuietWrite(const BasicsRecords& records);

// Fills the page's lists and shows the record in every control.
void ShowBasicsControls(const BasicsRecords& records);
// Shows the record in every control without refilling the lists.
void SelectBasicsControls(const BasicsRecords& records);
// The zoom edit and its spin take input only for manual zoom.
void EnableZoomEdit(HWND page, bool manual);
void ShowOrientation(HWND page, uint8_t orientation);

// The steps of the page procedure.
void BasicsInitDialog(HWND page, LPARAM lParam);
void BasicsRefresh(HWND page);
// PSN_KILLACTIVE: the page procedure's result, TRUE when the page may not be left.
INT_PTR BasicsValidate(HWND page);
void BasicsDefault(HWND page);
// WM_COMMAND of the page's controls; FALSE for a command that is none of them.
BOOL BasicsCommand(HWND page, int control, int code);
// WM_DRAWITEM of the page's own items (option lists, pictures and the summary pane); FALSE
// for others.
BOOL DrawBasicsItem(HWND page, const DRAWITEMSTRUCT* item);
