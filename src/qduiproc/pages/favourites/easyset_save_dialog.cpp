// The Save dialog: the sheet's settings become a new favourite with the name, comment and
// kind the user gives, written to its store at once and made the current favourite.
#include "easyset_dialog_ids.h"
#include "easyset_dialogs.h"
#include "favourite_dialog_frame.h"

#include "pages/general_messages.h"
#include "favourite_sheet.h"

#include "pages/sub_dialogs.h"

#include <common/picture_library_ids.h>

#include <cstring>

namespace {

// Numbers handed to GeneralMessage for an empty and a taken name.
constexpr int kEmptyNameMessage = 14;
constexpr int kNameTakenMessage = 17;

void OfferKinds(HWND dialog, const PageContext* context) {
    const EasySetList* list = SheetEasySets(context);
    // Shared is offered and preselected only to a user who may write shared favourites while fewer
    // than kMaxSharedFavourites exist.
    bool shared =
        MayWriteSharedFavourites(context) && CountSharedEasySets(list) < kMaxSharedFavourites;
    // Personal is enabled whenever shared is not offered, so the checked button is always enabled;
    // e.g. when shared is not offered and personal is full, personal is still the checked choice.
    bool personal = !shared || CountPersonalEasySets(list) < kMaxPersonalFavourites;
    CheckRadioButton(dialog, IDC_FAVOURITE_SHARED, IDC_FAVOURITE_PERSONAL,
                     shared ? IDC_FAVOURITE_SHARED : IDC_FAVOURITE_PERSONAL);
    EnableWindow(GetDlgItem(dialog, IDC_FAVOURITE_SHARED), shared);
    EnableWindow(GetDlgItem(dialog, IDC_FAVOURITE_PERSONAL), personal);
}

void InitSaveDialog(HWND dialog, LPARAM lParam) {
    StorePageContext(dialog, lParam);
    ApplyFavouriteDialogTexts(dialog, FavouriteDialog::Save);
    SendDlgItemMessageW(dialog, IDC_FAVOURITE_NAME, EM_LIMITTEXT, kFavouriteNameLimit, 0);
    SendDlgItemMessageW(dialog, IDC_FAVOURITE_COMMENT, EM_LIMITTEXT, kFavouriteCommentLimit, 0);
    OfferKinds(dialog, StoredPageContext(dialog));
}

int32_t ChosenKind(HWND dialog) {
    // Any state but checked shared means personal.
    return IsDlgButtonChecked(dialog, IDC_FAVOURITE_SHARED) == BST_CHECKED ? kEasySetShared
                                                                           : kEasySetPersonal;
}

// The new favourite of the sheet's settings, appended to the list; none without memory.
EasySetNode* AppendNewFavourite(HWND dialog, EasySetList* list, const DocSettings& settings,
                                const char* name, int32_t kind) {
    // LPTR zero-fills the record, so fields not set below stay 0.
    auto* record = static_cast<EasySetRecord*>(LocalAlloc(LPTR, sizeof(EasySetRecord)));
    if (!record)
        return nullptr;
    SetEasySetHeader(record);
    // The whole name buffer is copied; SaveClicked zero-fills it, so the bytes past the text are
    // zero.
    std::memcpy(record->Name, name, kEasySetNameBytes);
    ReadFavouriteText(dialog, IDC_FAVOURITE_COMMENT, record->Comment, kEasySetCommentBytes);
    record->ApplyFlags = kApplyEverything;
    std::memcpy(&record->Settings, &settings, sizeof settings);
    EasySetNode* node = AppendEasySet(list, record, kind);
    // The record is freed as soon as AppendEasySet returns; only the node is used afterwards.
    LocalFree(record);
    return node;
}

void SaveClicked(HWND dialog) {
    const PageContext* context = StoredPageContext(dialog);
    EasySetList* list = SheetEasySets(context);
    const DocSettings* settings = GetDocSettings(context);
    char name[kEasySetNameBytes] = {};
    ReadFavouriteText(dialog, IDC_FAVOURITE_NAME, name, sizeof name);
    int32_t kind = ChosenKind(dialog);
    // An empty name is reported before a taken one; a taken name is one FindEasySet finds with the
    // same kind, so the other kind may already use it.
    int message = !name[0]                        ? kEmptyNameMessage
                  : FindEasySet(list, name, kind) ? kNameTakenMessage
                                                  : 0;
    if (message) {
        ShowGeneralMessage(dialog, GeneralMessage(message), MB_OK | MB_ICONWARNING);
        // The dialog stays open with focus on the name to correct.
        FocusControl(dialog, IDC_FAVOURITE_NAME);
        return;
    }
    EasySetNode* node =
        list && settings ? AppendNewFavourite(dialog, list, *settings, name, kind) : nullptr;
    if (!node) {
        EndDialog(dialog, IDCANCEL);
        return;
    }
    // The new favourite becomes current, so the page's combo can select it instead of the untitled
    // entry.
    SelectEasySet(list, node);
    // Only the store of the new favourite's kind is written, while Edit's OK writes both.
    SaveSheetFavourites(context, list, kind == kEasySetShared, kind == kEasySetPersonal);
    EndDialog(dialog, IDOK);
}

} // namespace

INT_PTR RunEasySetSaveDialog(HWND owner, const PageContext* context) {
    return RunImageDialog(owner, context, IDD_QDIMG_SAVE_FAVOURITE, EasySetSaveDialogProc);
}

INT_PTR CALLBACK EasySetSaveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleFavouriteDialogHelp(dialog, FavouriteDialog::Save, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        InitSaveDialog(dialog, lParam);
        return TRUE;
    case WM_COMMAND:
        // Commands other than OK and Cancel return FALSE for default handling.
        if (LOWORD(wParam) == IDOK)
            SaveClicked(dialog);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        else
            return FALSE;
        return TRUE;
    }
    return FALSE;
}
