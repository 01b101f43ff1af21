// The Edit dialog: the favourites as working copies that the user renames, comments, moves,
// gives another kind, deletes and gives apply options; OK makes them the sheet's favourites
// and writes both stores and the order, Cancel forgets them. Built-in favourites only move,
// and a user who does not administer the printer changes only personal ones.
#include "easyset_dialog_ids.h"
#include "easyset_dialogs.h"
#include "easyset_edit_entries.h"
#include "favourite_dialog_frame.h"

#include "pages/general_messages.h"
#include "favourite_item.h"
#include "favourite_sheet.h"

#include "pages/owner_draw_items.h"
#include "pages/sub_dialogs.h"

#include "settings/text_tables.h"

#include <common/bounded_text.h>
#include <common/picture_library_ids.h>

namespace {

// Numbers handed to GeneralMessage and ConfirmNamedDelete; kNameTakenMessage is the same number
// the Save dialog shows for a taken name.
constexpr int kNameTakenMessage = 17;
constexpr int kDeleteQuestion = 2;
constexpr int kDeleteNameLabel = 3;

// The entry whose name the dialog shows, kept across messages: the sheet's thread runs one
// Edit dialog at a time.
struct EditState {
    // Index of the entry whose name the edit box holds, -1 for none; KeepTypedName writes the
    // typed name back into this entry, so it must follow every change of selection or order.
    int previous = -1;
    // Read once at WM_INITDIALOG from MayWriteSharedFavourites; it decides whether shared
    // favourites can be edited and whether the shared kind can be chosen.
    BOOL administrator = FALSE;
};
// One instance for the whole module, reset at init and set back to -1 on OK and Cancel.
EditState State;

HWND List(HWND dialog) {
    return GetDlgItem(dialog, IDC_FAVOURITE_LIST);
}

void Enable(HWND dialog, int control, bool enable) {
    EnableWindow(GetDlgItem(dialog, control), enable);
}

// Null when nothing is selected, since LB_GETCURSEL then gives -1 and EasySetEntryAt rejects it.
EasySetWorkingCopy* SelectedCopy(HWND dialog) {
    return EasySetEntryAt(List(dialog), SelectedEasySetEntry(List(dialog)));
}

constexpr int kEntryControls[] = {IDC_FAVOURITE_NAME, IDC_FAVOURITE_COMMENT, IDC_FAVOURITE_DELETE,
                                  IDC_FAVOURITE_OPTIONS, IDC_FAVOURITE_PERSONAL};

// Up and Down follow the position only, whatever the kind, so built-in and locked favourites can
// still move; e.g. with 3 entries and entry 2 selected, Up is enabled and Down is not.
void UpdateButtons(HWND dialog) {
    int selected = SelectedEasySetEntry(List(dialog));
    int count = EasySetEntryCount(List(dialog));
    Enable(dialog, IDC_FAVOURITE_UP, selected > 0);
    Enable(dialog, IDC_FAVOURITE_DOWN, selected >= 0 && selected < count - 1);
    const EasySetWorkingCopy* copy = SelectedCopy(dialog);
    // Editable means not built in, and either personal or edited by an administrator; a
    // non-administrator sees shared favourites locked.
    bool editable =
        copy && !copy->Record.BuiltIn && (copy->Kind == kEasySetPersonal || State.administrator);
    for (int control : kEntryControls)
        Enable(dialog, control, editable);
    // Only who administers the printer may make a favourite shared.
    Enable(dialog, IDC_FAVOURITE_SHARED, editable && State.administrator);
}

// Any kind other than shared shows as personal.
void ShowKind(HWND dialog, int32_t kind) {
    CheckRadioButton(dialog, IDC_FAVOURITE_SHARED, IDC_FAVOURITE_PERSONAL,
                     kind == kEasySetShared ? IDC_FAVOURITE_SHARED : IDC_FAVOURITE_PERSONAL);
}

// Takes the typed name into the entry shown before; FALSE, after the message of a name that
// another favourite of its kind has, when the name is empty or taken.
bool KeepTypedName(HWND dialog) {
    EasySetWorkingCopy* copy = EasySetEntryAt(List(dialog), State.previous);
    // With no entry shown before there is nothing to keep, so the check passes; after a delete
    // previous is -1 for this reason.
    if (!copy)
        return true;
    char name[kEasySetNameBytes] = {};
    ReadFavouriteText(dialog, IDC_FAVOURITE_NAME, name, sizeof name);
    // Only names of the same kind count, and the entry itself is skipped by index, so a shared and
    // a personal favourite may have one name.
    bool taken = name[0] && EasySetNameTaken(List(dialog), State.previous, name, copy->Kind);
    if (taken)
        ShowGeneralMessage(dialog, GeneralMessage(kNameTakenMessage), MB_OK | MB_ICONWARNING);
    // An empty name fails without a message; NameChanged has already disabled the list and OK by
    // then.
    if (!name[0] || taken)
        return false;
    CopyBoundedText(copy->Record.Name, kEasySetNameBytes, name, sizeof name);
    return true;
}

// The dialog stays as it is: the answer of a refused selection or OK.
void StayOnName(HWND dialog) {
    // Focus goes back to the name so the user can correct the refused text.
    FocusControl(dialog, IDC_FAVOURITE_NAME);
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1);
}

void SelectionChanged(HWND dialog) {
    if (!KeepTypedName(dialog)) {
        // The list has already moved its selection; putting it back on previous keeps the edit box
        // tied to the entry whose name it shows.
        SendMessageW(List(dialog), LB_SETCURSEL, static_cast<WPARAM>(State.previous), 0);
        StayOnName(dialog);
        return;
    }
    // previous moves only after the old name was kept, so later typing goes into the newly
    // selected copy.
    State.previous = SelectedEasySetEntry(List(dialog));
    // With no selection the edit boxes keep their text and only the buttons change.
    if (const EasySetWorkingCopy* copy = SelectedCopy(dialog)) {
        ShowFavouriteText(dialog, IDC_FAVOURITE_NAME, copy->Record.Name, kEasySetNameBytes);
        ShowFavouriteText(dialog, IDC_FAVOURITE_COMMENT, copy->Record.Comment,
                          kEasySetCommentBytes);
        ShowKind(dialog, copy->Kind);
    }
    UpdateButtons(dialog);
}

// The controls switched off while the selected favourite's name is empty; the list and OK are
// handled separately in NameChanged.
constexpr int kBlockedWithoutName[] = {
    IDC_FAVOURITE_UP,     IDC_FAVOURITE_DOWN,     IDC_FAVOURITE_DELETE, IDC_FAVOURITE_COMMENT,
    IDC_FAVOURITE_SHARED, IDC_FAVOURITE_PERSONAL, IDC_FAVOURITE_OPTIONS};

// While the chosen favourite has no name, nothing but the name and Cancel can be used.
void NameChanged(HWND dialog) {
    EasySetWorkingCopy* copy = SelectedCopy(dialog);
    char name[kEasySetNameBytes] = {};
    ReadFavouriteText(dialog, IDC_FAVOURITE_NAME, name, sizeof name);
    // A non-empty name goes into the copy at each keystroke and the list is repainted to show it;
    // whether the name is taken is checked only on a selection change or OK.
    if (copy && name[0]) {
        CopyBoundedText(copy->Record.Name, kEasySetNameBytes, name, sizeof name);
        InvalidateRect(List(dialog), nullptr, TRUE);
    }
    // Blocked only when an entry is selected and its name is empty; e.g. clearing entry 0's name
    // disables the list, OK and the seven controls, and typing one character re-enables the list
    // and OK while UpdateButtons restores the rest by the entry's own rules.
    bool blocked = copy && !name[0];
    Enable(dialog, IDC_FAVOURITE_LIST, !blocked);
    Enable(dialog, IDOK, !blocked);
    if (!blocked) {
        UpdateButtons(dialog);
        return;
    }
    for (int control : kBlockedWithoutName)
        Enable(dialog, control, false);
}

void CommentChanged(HWND dialog) {
    // The comment is read straight into the copy, bounded by kEasySetCommentBytes; an empty
    // comment is accepted.
    if (EasySetWorkingCopy* copy = SelectedCopy(dialog))
        ReadFavouriteText(dialog, IDC_FAVOURITE_COMMENT, copy->Record.Comment,
                          kEasySetCommentBytes);
}

// The kind asked for when it has room (counting the other favourites), else the other kind
// when that has room, else the favourite keeps its kind.
int32_t KindFor(int32_t asked, int32_t present, DWORD shared, DWORD personal) {
    // Shared fits only for an administrator while fewer than kMaxSharedFavourites other entries
    // are shared; personal fits while fewer than kMaxPersonalFavourites others are personal.
    // Because the counts leave out the favourite itself, keeping its own kind always fits unless
    // the other entries already fill it.
    auto fits = [&](int32_t kind) {
        return kind == kEasySetShared ? State.administrator && shared < kMaxSharedFavourites
                                      : personal < kMaxPersonalFavourites;
    };
    if (fits(asked))
        return asked;
    // E.g. a non-administrator clicking shared: shared never fits, so personal is taken when there
    // is room, otherwise the present kind stays.
    int32_t other = asked == kEasySetShared ? kEasySetPersonal : kEasySetShared;
    return fits(other) ? other : present;
}

void KindChosen(HWND dialog, int32_t asked) {
    EasySetWorkingCopy* copy = SelectedCopy(dialog);
    if (!copy)
        return;
    DWORD shared = 0, personal = 0;
    // The selected entry is left out of the counts because its kind is the one changing.
    CountOtherEasySetKinds(List(dialog), SelectedEasySetEntry(List(dialog)), &shared, &personal);
    copy->Kind = KindFor(asked, copy->Kind, shared, personal);
    // The radio buttons are reset to the kind actually kept, which can differ from the one
    // clicked.
    ShowKind(dialog, copy->Kind);
    UpdateButtons(dialog);
    // Repainted so the entry's shared mark follows its new kind.
    InvalidateRect(List(dialog), nullptr, TRUE);
}

void MoveSelected(HWND dialog, int step, int button) {
    // step is -1 for Up and 1 for Down; e.g. from 0 with step -1 gives -1 and nothing moves.
    int from = SelectedEasySetEntry(List(dialog));
    int to = from + step;
    if (from < 0 || to < 0 || to >= EasySetEntryCount(List(dialog)))
        return;
    MoveEasySetEntry(List(dialog), from, to);
    // The moved entry is selected at its new place, so previous follows it and later typing still
    // goes into the same copy.
    State.previous = SelectedEasySetEntry(List(dialog));
    UpdateButtons(dialog);
    // A move onto the first or last place disables its own button; focus then goes to the list so
    // it does not stay on a disabled control.
    if (!IsWindowEnabled(GetDlgItem(dialog, button)))
        FocusControl(dialog, IDC_FAVOURITE_LIST);
}

bool ConfirmDelete(HWND dialog) {
    // One more than the name bytes, for the terminator; the question shows the name as the edit
    // box holds it.
    WCHAR name[kEasySetNameBytes + 1] = {};
    GetDlgItemTextW(dialog, IDC_FAVOURITE_NAME, name, kEasySetNameBytes + 1);
    return ConfirmNamedDelete(dialog, kDeleteQuestion, kDeleteNameLabel, name, 0);
}

void DeleteSelected(HWND dialog) {
    int selected = SelectedEasySetEntry(List(dialog));
    // Nothing happens without a selected copy or when the user declines.
    if (!EasySetEntryAt(List(dialog), selected) || !ConfirmDelete(dialog))
        return;
    // Deleting the entry makes the list send WM_DELETEITEM, whose handler frees the working copy.
    SendMessageW(List(dialog), LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    // With previous at -1 the cleared name box is not written into any entry.
    State.previous = -1;
    SetDlgItemTextW(dialog, IDC_FAVOURITE_NAME, u"");
    SetDlgItemTextW(dialog, IDC_FAVOURITE_COMMENT, u"");
    UpdateButtons(dialog);
    FocusControl(dialog, IDC_FAVOURITE_LIST);
}

void OkClicked(HWND dialog) {
    // The last typed name gets the same check as on a selection change; a refused name keeps the
    // dialog open.
    if (!KeepTypedName(dialog)) {
        StayOnName(dialog);
        return;
    }
    const PageContext* context = StoredPageContext(dialog);
    EasySetList* list = SheetEasySets(context);
    if (list) {
        // The sheet's list is rebuilt from the entries, so order, deletions, kinds, texts, apply
        // flags and the current favourite all come from the working copies; then both stores and
        // the order are written.
        RebuildEasySetList(List(dialog), list);
        SaveSheetFavourites(context, list, true, true);
    }
    // Without a sheet list nothing is written, but the dialog still ends with IDOK.
    State.previous = -1;
    EndDialog(dialog, IDOK);
}

void InitEditDialog(HWND dialog, LPARAM lParam) {
    // The context must be stored before StoredPageContext reads it just below.
    StorePageContext(dialog, lParam);
    const PageContext* context = StoredPageContext(dialog);
    ApplyFavouriteDialogTexts(dialog, FavouriteDialog::Edit);
    SendDlgItemMessageW(dialog, IDC_FAVOURITE_NAME, EM_LIMITTEXT, kFavouriteNameLimit, 0);
    SendDlgItemMessageW(dialog, IDC_FAVOURITE_COMMENT, EM_LIMITTEXT, kFavouriteCommentLimit, 0);
    // The state from any earlier Edit dialog is dropped here.
    State = EditState{-1, MayWriteSharedFavourites(context)};
    // When filling fails the dialog ends with IDCANCEL and nothing is edited.
    if (!FillEasySetEntries(List(dialog), SheetEasySets(context))) {
        EndDialog(dialog, IDCANCEL);
        return;
    }
    UpdateButtons(dialog);
}

// TRUE for every control handled here, even when its notification code is ignored.
BOOL Command(HWND dialog, WORD control, WORD code) {
    switch (control) {
    case IDC_FAVOURITE_LIST:
        if (code == LBN_SELCHANGE)
            SelectionChanged(dialog);
        return TRUE;
    case IDC_FAVOURITE_NAME:
        if (code == EN_CHANGE)
            NameChanged(dialog);
        return TRUE;
    case IDC_FAVOURITE_COMMENT:
        if (code == EN_CHANGE)
            CommentChanged(dialog);
        return TRUE;
    case IDC_FAVOURITE_SHARED:
    case IDC_FAVOURITE_PERSONAL:
        if (code == BN_CLICKED)
            KindChosen(dialog, control == IDC_FAVOURITE_SHARED ? kEasySetShared : kEasySetPersonal);
        return TRUE;
    // Up, Down, Delete and Options act on any notification code from their button.
    case IDC_FAVOURITE_UP:
        MoveSelected(dialog, -1, IDC_FAVOURITE_UP);
        return TRUE;
    case IDC_FAVOURITE_DOWN:
        MoveSelected(dialog, 1, IDC_FAVOURITE_DOWN);
        return TRUE;
    case IDC_FAVOURITE_DELETE:
        DeleteSelected(dialog);
        return TRUE;
    case IDC_FAVOURITE_OPTIONS:
        // The options dialog changes the copy in place; its flags reach the sheet only when this
        // dialog ends with OK.
        if (EasySetWorkingCopy* copy = SelectedCopy(dialog))
            RunEasySetOptionsDialog(dialog, copy);
        return TRUE;
    case IDOK:
        OkClicked(dialog);
        return TRUE;
    case IDCANCEL:
        // Cancel drops every edit, since only the working copies were changed.
        State.previous = -1;
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

void DrawEntry(const DRAWITEMSTRUCT* item) {
    // An empty list (itemID -1) or a focus change only draws the focus rectangle.
    if (item->itemID == static_cast<UINT>(-1) || (item->itemAction & ODA_FOCUS)) {
        DrawItemFocus(item, 0);
        return;
    }
    const auto* copy = reinterpret_cast<const EasySetWorkingCopy*>(item->itemData);
    if (!copy)
        return;
    WCHAR name[kEasySetNameBytes + 1];
    FavouriteTextToWide(copy->Record.Name, kEasySetNameBytes, name, kEasySetNameBytes + 1);
    // The shared flag chooses the shared mark; the last argument is false here, while the page's
    // combo passes true.
    DrawFavouriteItem(item, copy->Kind == kEasySetShared, name, false);
}

} // namespace

INT_PTR RunEasySetEditDialog(HWND owner, const PageContext* context) {
    return RunImageDialog(owner, context, IDD_QDIMG_EDIT_FAVOURITES, EasySetEditDialogProc);
}

INT_PTR CALLBACK EasySetEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Help messages are handled first and end there when the helper takes them.
    if (HandleFavouriteDialogHelp(dialog, FavouriteDialog::Edit, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        InitEditDialog(dialog, lParam);
        return TRUE;
    case WM_COMMAND:
        return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM:
        if (wParam != IDC_FAVOURITE_LIST)
            return FALSE;
        DrawEntry(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        if (wParam != IDC_FAVOURITE_LIST)
            return FALSE;
        // Each working copy came from LocalAlloc in FillEasySetEntries, so it lives exactly as
        // long as its entry; MoveEasySetEntry clears the data before deleting so the moved copy is
        // not freed.
        LocalFree(
            reinterpret_cast<HLOCAL>(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->itemData));
        return TRUE;
    }
    return FALSE;
}
