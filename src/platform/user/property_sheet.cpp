// Property sheets. The sheet is a dialog with a tab per page and the buttons OK, Cancel,
// Apply and Help. Pages are made when first shown. Leaving a page (another tab, OK, Apply)
// asks it with PSN_KILLACTIVE, and a page that answers TRUE through DWLP_MSGRESULT keeps the
// sheet on it; a page shown hears PSN_SETACTIVE. OK and Apply then send PSN_APPLY to every
// page made so far, in page order (a page answering PSNRET_INVALID is shown and stops it);
// Apply is enabled by PSM_CHANGED, which the sheet counts per page. Cancel asks the shown page
// with PSN_QUERYCANCEL and then sends PSN_RESET to every page made. Help sends PSN_HELP.
#include "dialog_manager.h"
#include "geometry.h"
#include "modal_runs.h"
#include "sheet_pages.h"
#include "window_tree.h"

#include <commctrl.h>

#include <algorithm>

namespace qd::user {
namespace {

// One tab of the sheet; window stays null until the page is first shown, changeCount counts every
// PSM_CHANGED the page sent, and changed holds only its latest state.
struct SheetEntry {
    HPROPSHEETPAGE handle = nullptr;
    HWND window = nullptr;
    std::u16string caption;
    SIZE size{};
    int changeCount = 0;
    bool changed = false;
};

// active is the index of the shown page or -1; result becomes 1 once an apply succeeded; restart
// holds a PSM_RESTARTWINDOWS or PSM_REBOOTSYSTEM request; pageArea is the largest page size in
// pixels.
struct SheetState : DialogState {
    std::vector<SheetEntry> pages;
    int active = -1;
    DWORD flags = 0;
    bool finished = false;
    INT_PTR result = 0;
    INT_PTR restart = 0;
    HWND tab = nullptr;
    SIZE pageArea{};
};

constexpr int kMargin = 7;
constexpr int kTabHeight = 20;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

// Null for a window that holds no sheet state; callers look it up again after sending messages,
// since a page's handler can send sheet messages that change the page list.
SheetState* SheetOf(HWND sheet) {
    return dynamic_cast<SheetState*>(DialogStateOf(sheet));
}

// The answer is whatever SendMessageW returns from the page, which is how a page's refusal or
// redirection reaches the callers.
LRESULT TellPage(HWND sheet, HWND page, UINT code, LPARAM lParam = 0) {
    PSHNOTIFY notice{{sheet, 0, code}, lParam};
    return SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

// Pixels of the page's template size, with the page's own dialog units.
SIZE PageSize(const DialogTemplate& dialogTemplate) {
    DialogState units;
    if (dialogTemplate.hasFont) {
        // A point size of 0x7FFF is treated as 8. Worked: 8 points gives height (768 + 36) / 72 =
        // 11 pixels, baseX (605 + 50) / 100 = 6 and baseY 11 + 2 = 13, the same units CreateSheet
        // gives the sheet.
        int points = dialogTemplate.pointSize == 0x7FFF ? 8 : dialogTemplate.pointSize;
        int height = (points * 96 + 36) / 72;
        units.baseX = std::max(1, (height * 55 + 50) / 100);
        units.baseY = std::max(1, height + height / 4);
    }
    return SIZE{DialogUnitsX(units, dialogTemplate.cx), DialogUnitsY(units, dialogTemplate.cy)};
}

bool AddEntry(SheetState& state, HPROPSHEETPAGE handle) {
    SheetPage* page = PageOf(handle);
    if (!page)
        return false;
    auto dialogTemplate = PageTemplate(*page);
    SheetEntry entry;
    entry.handle = handle;
    if (dialogTemplate) {
        entry.caption = PageCaption(*page, *dialogTemplate);
        entry.size = PageSize(*dialogTemplate);
    }
    // The page area grows to the widest and tallest page so every page fits the one tab control; a
    // page without a template adds a 0 by 0 size.
    state.pageArea.cx = std::max(state.pageArea.cx, entry.size.cx);
    state.pageArea.cy = std::max(state.pageArea.cy, entry.size.cy);
    state.pages.push_back(entry);
    return true;
}

void AddTab(SheetState& state, size_t index) {
    TCITEMW item{TCIF_TEXT, 0, 0, state.pages[index].caption.data(), 0, 0, 0};
    SendMessageW(state.tab, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
}

HWND Button(HWND sheet, int id, const char16_t* text, int x, int y, DWORD style) {
    return CreateWindowExW(WS_EX_NOPARENTNOTIFY, u"Button", text,
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, kButtonWidth,
                           kButtonHeight, sheet, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           nullptr, nullptr);
}

bool AnyPageHasHelp(SheetState& state) {
    for (auto& entry : state.pages)
        if (SheetPage* page = PageOf(entry.handle); page && (page->Header()->dwFlags & PSP_HASHELP))
            return true;
    return false;
}

void MakeControls(HWND sheet, SheetState& state) {
    // The tab control is 8 pixels larger than the page area each way, plus kTabHeight for the tab
    // row.
    int tabWidth = state.pageArea.cx + 8;
    int tabHeight = state.pageArea.cy + kTabHeight + 8;
    state.tab =
        CreateWindowExW(WS_EX_NOPARENTNOTIFY, WC_TABCONTROLW, u"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP, kMargin, kMargin, tabWidth, tabHeight,
                        sheet, reinterpret_cast<HMENU>(IDC_PROPSHEET_TABCONTROL), nullptr, nullptr);
    for (size_t i = 0; i < state.pages.size(); ++i)
        AddTab(state, i);
    int y = kMargin + tabHeight + kMargin;
    int right = kMargin + tabWidth;
    std::vector<std::pair<int, const char16_t*>> buttons{{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    if (!(state.flags & PSH_NOAPPLYNOW))
        buttons.push_back({IDC_PROPSHEET_APPLYNOW, u"&Apply"});
    if ((state.flags & PSH_HASHELP) || AnyPageHasHelp(state))
        buttons.push_back({IDHELP, u"Help"});
    // Buttons are right-aligned to the tab control's right edge with 6-pixel gaps; with four
    // buttons the row is 4 * 81 - 6 = 318 pixels wide and starts at right - 318.
    int x = right - static_cast<int>(buttons.size()) * (kButtonWidth + 6) + 6;
    for (auto [id, text] : buttons) {
        HWND button = Button(sheet, id, text, x, y, id == IDOK ? BS_DEFPUSHBUTTON : 0);
        if (id == IDC_PROPSHEET_APPLYNOW)
            EnableWindow(button, FALSE);
        x += kButtonWidth + 6;
    }
    state.defaultId = IDOK;
    // The client area wraps the tab control and the button row with kMargin on each side, and
    // AdjustWindowRectEx turns it into the outer size given to MoveWindow.
    RECT client{0, 0, right + kMargin, y + kButtonHeight + kMargin};
    Window* window = Find(sheet);
    AdjustWindowRectEx(&client, window->style, FALSE, window->exStyle);
    MoveWindow(sheet, window->rect.left, window->rect.top, client.right - client.left,
               client.bottom - client.top, FALSE);
}

bool MakePage(HWND sheet, SheetState& state, int index) {
    SheetEntry& entry = state.pages[index];
    // A page already made is reused, so its dialog is made at most once while it stays in the
    // list.
    if (entry.window)
        return true;
    SheetPage* page = PageOf(entry.handle);
    HWND window = page ? CreatePageWindow(*page, sheet) : nullptr;
    // The state is looked up again because making the dialog runs the page's callback and dialog
    // procedure, which may add or remove pages and move the vector that entry points into.
    SheetState* after = SheetOf(sheet);
    if (!window || !after)
        return false;
    after->pages[index].window = window;
    // Puts the page just behind the tab control in the Z order and inside its frame below the tab
    // row; its size comes from its template.
    SetWindowPos(window, after->tab, kMargin + 4, kMargin + kTabHeight + 4, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void UpdateHelp(HWND sheet, SheetState& state) {
    HWND help = GetDlgItem(sheet, IDHELP);
    SheetPage* page = state.active >= 0 ? PageOf(state.pages[state.active].handle) : nullptr;
    if (help)
        EnableWindow(help, page && (page->Header()->dwFlags & PSP_HASHELP));
}

// Shows a page without asking the page that was shown; answers false when it cannot be made.
// A page that answers PSN_SETACTIVE with -1 passes the turn to the next page, one that answers
// with a template id to the page made from that template.
bool ShowPage(HWND sheet, int index) {
    // The loop stops after pages.size() + 1 tries, so pages that keep passing the turn to each
    // other cannot loop forever; it also ends when the sheet state is gone.
    for (size_t tries = 0; SheetState* state = SheetOf(sheet); ++tries) {
        if (index < 0 || index >= static_cast<int>(state->pages.size()) ||
            tries > state->pages.size())
            return false;
        if (!MakePage(sheet, *state, index))
            return false;
        // Looked up again after MakePage and again after PSN_SETACTIVE, since each may run page
        // code.
        state = SheetOf(sheet);
        HWND window = state->pages[index].window;
        LRESULT answer = TellPage(sheet, window, PSN_SETACTIVE);
        if ((state = SheetOf(sheet)) == nullptr)
            return false;
        if (answer == 0) {
            int previous = state->active;
            state->active = index;
            // The previous page is only hidden, so its window and data stay until the sheet is
            // destroyed or the page is removed.
            if (previous >= 0 && previous != index && IsWindow(state->pages[previous].window))
                ShowWindow(state->pages[previous].window, SW_HIDE);
            ShowWindow(window, SW_SHOW);
            SendMessageW(state->tab, TCM_SETCURSEL, index, 0);
            UpdateHelp(sheet, *state);
            return true;
        }
        // Worked: with pages A, B and C, B answering -1 moves to C; an answer matching no page's
        // pszTemplate leaves index at -1, and the next try returns false.
        index = answer == -1 ? index + 1 : -1;
        for (size_t i = 0; answer != -1 && i < state->pages.size(); ++i)
            if (SheetPage* page = PageOf(state->pages[i].handle);
                page && page->Header()->pszTemplate == MAKEINTRESOURCEW(answer))
                index = static_cast<int>(i);
    }
    return false;
}

// Asks the page shown whether it may be left.
bool LeaveActivePage(HWND sheet) {
    SheetState* state = SheetOf(sheet);
    if (!state || state->active < 0 || !IsWindow(state->pages[state->active].window))
        return true;
    // Only an answer of 0 lets the sheet leave; a missing or destroyed page never blocks.
    return TellPage(sheet, state->pages[state->active].window, PSN_KILLACTIVE) == 0;
}

bool ChangePage(HWND sheet, int index) {
    SheetState* state = SheetOf(sheet);
    if (!state || index < 0 || index >= static_cast<int>(state->pages.size()))
        return false;
    // Choosing the shown page again asks nothing and succeeds.
    if (index == state->active)
        return true;
    return LeaveActivePage(sheet) && ShowPage(sheet, index);
}

void SetApplyEnabled(HWND sheet, bool enabled) {
    if (HWND apply = GetDlgItem(sheet, IDC_PROPSHEET_APPLYNOW))
        EnableWindow(apply, enabled);
}

bool Apply(HWND sheet, bool closing) {
    if (!LeaveActivePage(sheet))
        return false;
    SheetState* state = SheetOf(sheet);
    for (size_t i = 0; state && i < state->pages.size(); ++i) {
        HWND window = state->pages[i].window;
        // Pages never shown have no window and hear no PSN_APPLY.
        if (!IsWindow(window))
            continue;
        // lParam tells the page whether the sheet is closing: TRUE for OK, FALSE for Apply.
        LRESULT answer = TellPage(sheet, window, PSN_APPLY, closing);
        if (answer == PSNRET_INVALID)
            ShowPage(sheet, static_cast<int>(i));
        // PSNRET_INVALID moves the sheet to the refusing page, PSNRET_INVALID_NOCHANGEPAGE stops
        // without changing pages; either way later pages are not told.
        if (answer == PSNRET_INVALID || answer == PSNRET_INVALID_NOCHANGEPAGE)
            return false;
        state = SheetOf(sheet);
    }
    if (!state)
        return false;
    // result 1 records that changes were applied, which later decides whether Finish reports a
    // restart request.
    state->result = 1;
    if (closing)
        return true;
    for (auto& entry : state->pages)
        entry.changed = false;
    SetApplyEnabled(sheet, false);
    // After an Apply the shown page hears PSN_SETACTIVE again, as if it had just been shown.
    if (state->active >= 0)
        TellPage(sheet, state->pages[state->active].window, PSN_SETACTIVE);
    return true;
}

void Finish(HWND sheet) {
    SheetState* state = SheetOf(sheet);
    if (!state)
        return;
    state->finished = true;
    // A restart request counts only after an apply: result 0 gives 0, while result 1 with restart
    // ID_PSREBOOTSYSTEM gives ID_PSREBOOTSYSTEM.
    INT_PTR result = state->result && state->restart ? state->restart : state->result;
    *state->outcome = ModalOutcome{true, result};
    // The sheet is hidden here, not destroyed.
    ShowWindow(sheet, SW_HIDE);
}

void Cancel(HWND sheet) {
    SheetState* state = SheetOf(sheet);
    if (!state)
        return;
    // A nonzero PSN_QUERYCANCEL answer keeps the sheet open, and no page hears PSN_RESET.
    if (state->active >= 0 && TellPage(sheet, state->pages[state->active].window, PSN_QUERYCANCEL))
        return;
    for (size_t i = 0; (state = SheetOf(sheet)) != nullptr && i < state->pages.size(); ++i)
        if (IsWindow(state->pages[i].window))
            TellPage(sheet, state->pages[i].window, PSN_RESET, FALSE);
    Finish(sheet);
}

void Command(HWND sheet, WORD id) {
    SheetState* state = SheetOf(sheet);
    // After Finish every command is ignored, so a second OK or Cancel cannot report twice.
    if (!state || state->finished)
        return;
    switch (id) {
    case IDOK:
        if (Apply(sheet, true))
            Finish(sheet);
        return;
    case IDCANCEL:
        Cancel(sheet);
        return;
    case IDC_PROPSHEET_APPLYNOW:
        // Apply acts only while its button is enabled, so PSM_PRESSBUTTON for Apply with no
        // pending change does nothing.
        if (IsWindowEnabled(GetDlgItem(sheet, IDC_PROPSHEET_APPLYNOW)))
            Apply(sheet, false);
        return;
    case IDHELP:
        if (state->active >= 0)
            TellPage(sheet, state->pages[state->active].window, PSN_HELP);
        return;
    }
}

int IndexOfWindow(const SheetState& state, HWND window) {
    for (size_t i = 0; i < state.pages.size(); ++i)
        if (state.pages[i].window == window)
            return static_cast<int>(i);
    return -1;
}

int IndexOfHandle(const SheetState& state, HPROPSHEETPAGE handle) {
    for (size_t i = 0; i < state.pages.size(); ++i)
        if (state.pages[i].handle == handle)
            return static_cast<int>(i);
    return -1;
}

void Changed(HWND sheet, SheetState& state, HWND page, bool changed) {
    int index = IndexOfWindow(state, page);
    if (index < 0)
        return;
    // PSM_UNCHANGED clears the flag but leaves changeCount as it was.
    state.pages[index].changed = changed;
    if (changed)
        ++state.pages[index].changeCount;
    bool any = std::any_of(state.pages.begin(), state.pages.end(),
                           [](const SheetEntry& entry) { return entry.changed; });
    // Apply stays enabled while any page still reports a change.
    SetApplyEnabled(sheet, any);
}

void RemovePage(HWND sheet, SheetState& state, int index) {
    if (index < 0 || index >= static_cast<int>(state.pages.size()))
        return;
    // The entry is copied before erasing, since its window and handle are released only after the
    // list and tab are updated.
    SheetEntry entry = state.pages[index];
    state.pages.erase(state.pages.begin() + index);
    SendMessageW(state.tab, TCM_DELETEITEM, index, 0);
    if (state.active == index) {
        state.active = -1;
        // Removing the shown page shows the page that moved into its index, or the new last page;
        // with three pages, removing active index 2 shows index 1.
        if (!state.pages.empty())
            ShowPage(sheet, std::min(index, static_cast<int>(state.pages.size()) - 1));
    } else if (state.active > index) {
        // Removing a page before the shown one shifts the shown index down by one, so it still
        // names the same page.
        --state.active;
    }
    if (IsWindow(entry.window))
        DestroyWindow(entry.window);
    // The sheet owns its page handles: removing a page also destroys its handle, which sends
    // PSPCB_RELEASE.
    DestroyPropertySheetPage(entry.handle);
}

LRESULT PageIndexMessage(SheetState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PSM_INDEXTOHWND:
        // wParam is unsigned, so any index outside the list, a negative one included, answers 0.
        return wParam < state.pages.size() ? reinterpret_cast<LRESULT>(state.pages[wParam].window)
                                           : 0;
    case PSM_HWNDTOINDEX:
        return IndexOfWindow(state, reinterpret_cast<HWND>(wParam));
    case PSM_PAGETOINDEX:
        return IndexOfHandle(state, reinterpret_cast<HPROPSHEETPAGE>(lParam));
    case PSM_INDEXTOPAGE:
        return wParam < state.pages.size() ? reinterpret_cast<LRESULT>(state.pages[wParam].handle)
                                           : 0;
    }
    return 0;
}

// The answer of a sheet message; the dialog procedure hands it over through DWLP_MSGRESULT.
LRESULT SheetMessage(HWND sheet, SheetState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        Changed(sheet, state, reinterpret_cast<HWND>(wParam), message == PSM_CHANGED);
        return 0;
    case PSM_SETCURSEL: {
        // A nonzero lParam names the page by handle and overrides the index in wParam; an unknown
        // handle gives -1, which ChangePage refuses.
        int index = lParam ? IndexOfHandle(state, reinterpret_cast<HPROPSHEETPAGE>(lParam))
                           : static_cast<int>(wParam);
        return ChangePage(sheet, index);
    }
    case PSM_PRESSBUTTON: {
        // wParam values 3 to 6 press OK, Apply, Cancel and Help; values 0 to 2 and 7 or more do
        // nothing.
        static const WORD kButtons[] = {0, 0, 0, IDOK, IDC_PROPSHEET_APPLYNOW, IDCANCEL, IDHELP};
        if (wParam < 7 && kButtons[wParam])
            Command(sheet, kButtons[wParam]);
        return 0;
    }
    case PSM_QUERYSIBLINGS:
        // The first page to answer nonzero ends the query and its answer is returned; pages never
        // made are skipped.
        for (size_t i = 0; i < state.pages.size(); ++i)
            if (IsWindow(state.pages[i].window))
                if (LRESULT answer =
                        SendMessageW(state.pages[i].window, PSM_QUERYSIBLINGS, wParam, lParam))
                    return answer;
        return 0;
    case PSM_GETCURRENTPAGEHWND:
        return state.finished || state.active < 0
                   ? 0
                   : reinterpret_cast<LRESULT>(state.pages[state.active].window);
    case PSM_CANCELTOCLOSE:
        EnableWindow(GetDlgItem(sheet, IDCANCEL), FALSE);
        SetDlgItemTextW(sheet, IDOK, u"Close");
        return 0;
    case PSM_RESTARTWINDOWS:
        // std::max keeps an earlier PSM_REBOOTSYSTEM request, since ID_PSREBOOTSYSTEM is the
        // larger value.
        state.restart = std::max<INT_PTR>(state.restart, ID_PSRESTARTWINDOWS);
        return 0;
    case PSM_REBOOTSYSTEM:
        state.restart = ID_PSREBOOTSYSTEM;
        return 0;
    case PSM_APPLY:
        return Apply(sheet, false);
    case PSM_GETTABCONTROL:
        return reinterpret_cast<LRESULT>(state.tab);
    case PSM_ISDIALOGMESSAGE:
        return IsDialogMessageW(sheet, reinterpret_cast<LPMSG>(lParam));
    case PSM_SETTITLEW:
        SetWindowTextW(sheet, reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    case PSM_ADDPAGE:
        if (!AddEntry(state, reinterpret_cast<HPROPSHEETPAGE>(lParam)))
            return FALSE;
        // The new page gets its tab at the end but no window until it is first shown.
        AddTab(state, state.pages.size() - 1);
        return TRUE;
    case PSM_REMOVEPAGE:
        RemovePage(sheet, state,
                   lParam ? IndexOfHandle(state, reinterpret_cast<HPROPSHEETPAGE>(lParam))
                          : static_cast<int>(wParam));
        return 0;
    case PSM_GETRESULT:
        // -1 while the sheet is still open.
        return state.finished ? state.outcome->result : -1;
    }
    return PageIndexMessage(state, message, wParam, lParam);
}

void Destroyed(HWND sheet) {
    SheetState* state = SheetOf(sheet);
    if (!state)
        return;
    // Copies the list first, since destroying a page window or releasing its handle runs page code
    // that may send sheet messages.
    std::vector<SheetEntry> pages = state->pages;
    for (auto& entry : pages)
        if (IsWindow(entry.window))
            DestroyWindow(entry.window);
    for (auto& entry : pages)
        DestroyPropertySheetPage(entry.handle);
    if ((state = SheetOf(sheet)) != nullptr)
        state->pages.clear();
}

INT_PTR CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    SheetState* state = SheetOf(sheet);
    if (!state)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        Command(sheet, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Only the sheet's own tab control is handled here; notices from other controls return
        // FALSE.
        if (!header || header->hwndFrom != state->tab)
            return FALSE;
        if (header->code == TCN_SELCHANGING)
            SetWindowLongPtrW(sheet, DWLP_MSGRESULT, !LeaveActivePage(sheet));
        else if (header->code == TCN_SELCHANGE)
            ShowPage(sheet, static_cast<int>(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
        return TRUE;
    }
    case WM_DESTROY:
        Destroyed(sheet);
        return TRUE;
    }
    // Messages from PSM_SETCURSEL to PSM_GETRESULT are answered through DWLP_MSGRESULT, and the
    // procedure returns TRUE to mark them handled.
    if (message >= PSM_SETCURSEL && message <= PSM_GETRESULT) {
        SetWindowLongPtrW(sheet, DWLP_MSGRESULT,
                          SheetMessage(sheet, *state, message, wParam, lParam));
        return TRUE;
    }
    return FALSE;
}

bool ReadPages(SheetState& state, const PROPSHEETHEADERW& header) {
    // Without PSH_PROPSHEETPAGE the header holds ready page handles in phpage; any bad handle
    // fails the whole sheet.
    if (!(header.dwFlags & PSH_PROPSHEETPAGE)) {
        for (UINT i = 0; i < header.nPages; ++i)
            if (!header.phpage || !AddEntry(state, header.phpage[i]))
                return false;
        return true;
    }
    auto* at = reinterpret_cast<const BYTE*>(header.ppsp);
    for (UINT i = 0; i < header.nPages; ++i) {
        auto* page = reinterpret_cast<LPCPROPSHEETPAGEW>(at);
        HPROPSHEETPAGE handle = page ? CreatePropertySheetPageW(page) : nullptr;
        if (!handle || !AddEntry(state, handle))
            return false;
        // Each page structure is stepped over by its own dwSize, so structures of different sizes
        // may follow each other.
        at += page->dwSize;
    }
    return true;
}

int StartIndex(const SheetState& state, const PROPSHEETHEADERW& header) {
    if (header.dwFlags & PSH_USEPSTARTPAGE) {
        // PSH_USEPSTARTPAGE picks the first page whose tab caption equals pStartPage; no match, or
        // a null pStartPage, starts at page 0.
        for (size_t i = 0; header.pStartPage && i < state.pages.size(); ++i)
            if (state.pages[i].caption == header.pStartPage)
                return static_cast<int>(i);
        return 0;
    }
    // An out-of-range nStartPage starts at page 0.
    return header.nStartPage < state.pages.size() ? static_cast<int>(header.nStartPage) : 0;
}

HWND CreateSheet(const PROPSHEETHEADERW& header, HWND owner) {
    auto state = std::make_unique<SheetState>();
    state->flags = header.dwFlags;
    // The sheet's own dialog units, the ones an 8-point font gives in PageSize.
    state->baseX = 6;
    state->baseY = 13;
    if (!ReadPages(*state, header) || state->pages.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT;
    HWND sheet = CreateWindowExW(
        WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, u"#32770",
        header.pszCaption && !IS_INTRESOURCE(header.pszCaption) ? header.pszCaption : u"", style, 0,
        0, 0, 0, owner, nullptr, header.hInstance, nullptr);
    if (!sheet)
        return nullptr;
    int start = StartIndex(*state, header);
    SheetState* raw = state.get();
    // The state must belong to the window before SheetProc is installed and the controls are made,
    // because SheetProc and ShowPage find it only through the window.
    Find(sheet)->control = std::move(state);
    SetWindowLongPtrW(sheet, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(SheetProc));
    MakeControls(sheet, *raw);
    // If the start page cannot be shown the first one is tried; a sheet that can show neither is
    // destroyed and no window is returned.
    if (!ShowPage(sheet, start) && !ShowPage(sheet, 0)) {
        DestroyWindow(sheet);
        return nullptr;
    }
    if ((header.dwFlags & PSH_USECALLBACK) && header.pfnCallback)
        header.pfnCallback(sheet, PSCB_INITIALIZED, 0);
    if (SheetState* shown = SheetOf(sheet); shown && shown->active >= 0) {
        HWND first = GetNextDlgTabItem(shown->pages[shown->active].window, nullptr, FALSE);
        // Focus goes to the first tab stop of the shown page, or to the tab control when the page
        // has none.
        FocusDialogControl(first ? first : shown->tab);
    }
    ShowWindow(sheet, SW_SHOWNORMAL);
    return sheet;
}

} // namespace
} // namespace qd::user

namespace qd {

// The number of PSM_CHANGED messages a page sent, or 0 for a sheet or page that is not known.
int SheetChangeCount(HWND sheet, HWND page) {
    user::SheetState* state = user::SheetOf(sheet);
    int index = state ? user::IndexOfWindow(*state, page) : -1;
    return index < 0 ? 0 : state->pages[index].changeCount;
}
} // namespace qd

using namespace qd::user;

extern "C" INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW header) {
    if (!header || header->dwSize < PROPSHEETHEADERW_V1_SIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // A modeless sheet returns its window handle, or 0 when it could not be made, without running
    // a modal loop.
    if (header->dwFlags & PSH_MODELESS)
        return reinterpret_cast<INT_PTR>(CreateSheet(*header, header->hwndParent));
    ModalRun run = BeginModal(header->hwndParent);
    HWND sheet = CreateSheet(*header, run.owner);
    std::u16string caption =
        header->pszCaption && !IS_INTRESOURCE(header->pszCaption) ? header->pszCaption : u"";
    return RunModal(sheet, run, ModalKey{-1, caption, true});
}
