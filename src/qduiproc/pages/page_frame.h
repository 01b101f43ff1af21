// What every page procedure shares: setting up the page, the constraint pass on activation,
// refusing to leave, applying, help, the picture and hint items it draws, and the steps of
// the change protocol of a control bound to a setting. The page procedures call these from
// their message handlers (see each function for the message).
#pragma once

#include "page_context.h"

// What the frame needs to know of a page.
struct PageFrame {
    int templateId;          // also its id for hints, help and constraint passes
    const char* textSection; // its own text table ("Property_1")
    bool documentPage;       // the shared Property_0 texts and the favourites' marks
    // Controls disabled when the settings may not be changed, ended by 0; may be none.
    const int32_t* permissionList;
};

// WM_INITDIALOG, before the page's own set-up: keeps the context, sets the texts (on document
// pages the shared Property_0 row first, then the page's own table, whose first row titles the
// page), makes the tooltip window and measures the hint marks when `tooltip` is given, and
// shows the status line. Answers the context.
PageContext* BeginPageInit(HWND page, LPARAM lParam, const PageFrame& frame, HWND* tooltip);
// WM_INITDIALOG, after the page's own set-up: disables the permission list when the settings
// may not be changed (document pages: the sheet lacks permission; printer pages: the
// settings may not be edited).
void EndPageInit(HWND page, const PageFrame& frame);

// PSN_SETACTIVE: the constraint check of the whole page. The page then refreshes its controls
// from the records and calls ShowHintText.
void RunPageConstraintPass(HWND page, HWND tooltip, int templateId);
// PSN_KILLACTIVE with a value that cannot be accepted: the focus goes to the control and the
// sheet stays on the page. Answers TRUE, the page procedure's result.
INT_PTR RefuseLeavingPage(HWND page, int control);
// PSN_APPLY, after the page's own final step: the plug-in hears the apply. The page answers 0.
void ApplyPage(HWND page);
// WM_DRAWITEM of the frame's items: the information icon 1013, the page's picture pane and
// the hint marks. FALSE for any other item.
BOOL DrawFrameItem(HWND page, int templateId, const DRAWITEMSTRUCT* item);

// The change protocol of a control bound to a setting. The page keeps the old value, puts the
// control's new value into the record, then asks CheckControlChange; when the check refuses,
// it puts the old value back into the record and the control; then FinishControlChange with
// whether the stored value now differs from the old one.
struct ControlChange {
    HWND page;
    HWND tooltip;
    int templateId;
    int control;
    bool documentPage;
};
// The constraint check of the control; FALSE when the user declined the automatic changes
// or a conflict was reported.
BOOL CheckControlChange(const ControlChange& change);
// The status line; when the setting changed, MarkPageChanged.
void FinishControlChange(const ControlChange& change, BOOL changed);
// The sheet hears of a change (PSM_CHANGED); a document page also marks its settings as no
// favourite and repaints itself.
void MarkPageChanged(HWND page, bool documentPage);
