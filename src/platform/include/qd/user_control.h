// Control of the headless user interface (no Windows interface): what a person does on the
// screen (click, type, choose, scroll), the handlers that play the person in modal dialogs and
// property sheets, the scripted answers of message boxes and the colour chooser, and the
// records of what was shown or asked for. Used by the host and the tests, never by the
// deliverables.
//
// The window layer runs on one thread, as a Windows user-interface thread does: call these
// from the thread that created the windows.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qd {

// ---- modal runs ---------------------------------------------------------------------------
// A handler plays the person in a modal dialog or sheet: it types, clicks and chooses through
// the functions below and ends the run (OK, Cancel) as a person would. Handlers nest: a click
// in one handler may open another modal dialog, whose handler runs inside it.
using DialogHandler = std::function<void(HWND dialog)>;

// The handler for every modal dialog made from the dialog template with this resource id.
void OnModalDialog(int templateId, DialogHandler handler);
// The handler for modal dialogs made from templates in memory (or named templates), found by
// the dialog's caption.
void OnModalDialog(std::u16string caption, DialogHandler handler);
// The handler for every modal property sheet.
void OnPropertySheet(DialogHandler handler);
void ForgetModalHandlers();
// One line for each modal run that went wrong: a dialog that no handler was registered for
// (it ends at once with -1) or one that its handler left open (ended with -1 as well).
std::vector<std::string> ModalFailures();

// ---- message boxes and sounds ---------------------------------------------------------------
struct MessageBoxRecord {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
    int answer;
    bool scripted; // false: no answer was queued; the box took its default button
};
// Queues the buttons (IDOK, IDYES, ...) that the next message boxes answer, in order.
void AnswerMessageBoxes(std::vector<int> answers);
std::vector<MessageBoxRecord> MessageBoxesShown();
size_t UnusedMessageBoxAnswers();
std::vector<UINT> BeepsSounded();

// ---- help, the shell and the colour chooser -----------------------------------------------
struct HelpRequest {
    HWND window;
    std::u16string file;
    UINT command;
    ULONG_PTR data;                             // the data as passed
    std::vector<std::pair<DWORD, DWORD>> pairs; // HELP_WM_HELP, HELP_CONTEXTMENU: the id list
};
std::vector<HelpRequest> HelpRequests();

struct ShellRequest {
    HWND window;
    std::u16string operation;
    std::u16string file;
    std::u16string parameters;
    std::u16string directory;
    int showCommand;
};
std::vector<ShellRequest> ShellRequests();
// The value ShellExecuteW answers from now on (42, success, by default).
void SetShellExecuteResult(INT_PTR result);

struct ColorRequest {
    HWND owner;
    COLORREF initial;
    DWORD flags;
    std::vector<COLORREF> customColors; // as they were when the chooser opened
    std::optional<COLORREF> answer;     // the colour chosen; none: cancelled
    bool scripted;                      // false: no answer was queued; the chooser was cancelled
};
// Queues the next answer of the colour chooser: a colour, or none for Cancel.
void AnswerColorChooser(std::optional<COLORREF> color);
std::vector<ColorRequest> ColorRequests();

// ---- the message queue and painting ---------------------------------------------------------
// Dispatches every posted message, then paints the windows that have invalid parts, as a
// Windows message loop does when its queue runs empty. Answers the number of messages sent.
int PumpMessages();
// Paints the window and its children that have invalid parts now (WM_PAINT, WM_DRAWITEM).
void Paint(HWND window);
struct Invalidation {
    HWND window;
    RECT rect; // client coordinates; the whole client area when InvalidateRect had no rectangle
    BOOL erase;
};
// Every InvalidateRect since the last reset, in order.
std::vector<Invalidation> Invalidations();

// ---- a person's actions -------------------------------------------------------------------------
// Each answers false when the person could not do it (a hidden or disabled window, an item
// that does not exist); the messages then go where Windows would send them, if anywhere.

// Left button pressed and released over the centre of the window.
bool Click(HWND window);
// Right button pressed and released over the centre (the context menu request follows).
bool RightClick(HWND window);
// Asks for help on a control, as F1 or the caption's help button does (WM_HELP).
bool RequestHelp(HWND window);
// Moves the focus to the control as the dialog manager does (an edit's text is selected), then
// types the text: what was in the control is replaced.
bool TypeText(HWND control, std::u16string_view text);
// Types the characters into the window that has the focus.
bool TypeKeys(std::u16string_view text);
// Presses and releases a key on the window with the focus, through its dialog's keyboard
// handling (Tab, Enter, Escape, arrows in radio groups) when it is in a dialog.
bool PressKey(UINT virtualKey, bool shift = false);
// Pastes text into the control (control+V).
bool Paste(HWND control, std::u16string_view text);
// Chooses an item with the mouse: a combo box is dropped down and the item clicked, a list
// box item is clicked.
bool ChooseItem(HWND comboOrList, int index);
// Clicks the up (or down) arrow of an up-down control.
bool ClickUpDown(HWND upDown, bool up);
// Drags the thumb of a trackbar to a position, and where the trackbar has fewer pixels than
// positions, moves it the rest of the way with the arrow keys; answers whether it got there.
bool DragTrackbar(HWND trackbar, int position);
// Clicks the tab of a property sheet's page.
bool ChooseSheetPage(HWND sheet, int index);

// ---- the tree page of the common-UI framework -------------------------------------------------
// The OPTITEMs of a COMPROPSHEETUI appear on a tree page of the sheet (CommonPropertySheetUIW).
// Items are named by their index in the caller's array. Each action answers false when a
// person could not do it (the page is not shown, the item is hidden or disabled, the option
// does not exist or is hidden or disabled); the item's callback (OPTIF_CALLBACK) hears the
// focus moving to the item and then the change, and the sheet hears PSM_CHANGED.

// The items a person sees: not hidden, and under no hidden item.
std::vector<int> VisibleOptItems(HWND treePage);
// Chooses an option of an item (its Sel).
bool ChooseOptItem(HWND treePage, int item, LONG selection);
// Ticks or clears an item's extended check box (OPTIF_ECB_CHECKED).
bool CheckOptItem(HWND treePage, int item, bool checked);
// Presses an item's push button, or its extended push button.
bool PushOptItem(HWND treePage, int item);

// ---- state that Windows shows only on the screen -------------------------------------------
// The text as a person sees it (password edits show their mask character).
std::u16string DisplayedText(HWND control);
// The texts of a combo box's items, in their order.
std::vector<std::u16string> ComboItemTexts(HWND combo);
// The tip that a tooltip window shows while the mouse rests at the point (client coordinates
// of window); none when no tool covers it or the tooltip is inactive.
std::optional<std::u16string> TooltipTextAt(HWND tooltip, HWND window, POINT point);
// How many PSM_CHANGED notices the sheet has had from the page.
int SheetChangeCount(HWND sheet, HWND page);

// ---- reset --------------------------------------------------------------------------------------
// Destroys every window and forgets handlers, scripted answers, records and queued messages.
void ResetUserInterface();

} // namespace qd
