// The apply options of one favourite in the Edit dialog: whether applying it replaces the
// paper size and orientation, and the copies, or keeps the current ones.
#include "easyset_dialog_ids.h"
#include "easyset_dialogs.h"
#include "favourite_dialog_frame.h"

#include "pages/sub_dialogs.h"

#include "settings/module_state.h"

#include <common/picture_library_ids.h>

namespace {

// Paper size and orientation share one checkbox, so they are set or cleared together.
constexpr int32_t kPaperFlags = kApplyPaperSize | kApplyOrientation;

EasySetWorkingCopy* CopyOf(HWND dialog) {
    // DWLP_USER holds the Edit dialog's working copy given at WM_INITDIALOG; OK changes it in
    // place.
    return reinterpret_cast<EasySetWorkingCopy*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void ShowFlags(HWND dialog, int32_t flags) {
    // The paper box is checked when either of the two paper bits is set.
    CheckDlgButton(dialog, IDC_FAVOURITE_RECALL_PAPER,
                   flags & kPaperFlags ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FAVOURITE_RECALL_COPIES,
                   flags & kApplyCopies ? BST_CHECKED : BST_UNCHECKED);
}

// A checked box sets its bits, a clear one clears them, an undecided one leaves them.
int32_t TakeBox(HWND dialog, int control, int32_t flags, int32_t bits) {
    // An undecided box keeps the bits as they were; e.g. flags with only orientation set and the
    // paper box undecided keep orientation alone.
    switch (IsDlgButtonChecked(dialog, control)) {
    case BST_CHECKED:
        return flags | bits;
    case BST_UNCHECKED:
        return flags & ~bits;
    }
    return flags;
}

void OkClicked(HWND dialog) {
    if (EasySetWorkingCopy* copy = CopyOf(dialog)) {
        int32_t flags =
            TakeBox(dialog, IDC_FAVOURITE_RECALL_PAPER, copy->Record.ApplyFlags, kPaperFlags);
        // Bits other than the paper and copies ones pass through unchanged.
        copy->Record.ApplyFlags = TakeBox(dialog, IDC_FAVOURITE_RECALL_COPIES, flags, kApplyCopies);
    }
    EndDialog(dialog, IDOK);
}

BOOL Command(HWND dialog, WORD control) {
    switch (control) {
    case IDOK:
        OkClicked(dialog);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    // The default button only shows kApplyEverything in the boxes; nothing is stored until OK.
    case IDC_FAVOURITE_DEFAULT:
        ShowFlags(dialog, kApplyEverything);
        FocusControl(dialog, IDC_FAVOURITE_DEFAULT);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR RunEasySetOptionsDialog(HWND owner, EasySetWorkingCopy* copy) {
    return RunSubDialog(GetImageModule(), owner, IDD_QDIMG_FAVOURITE_OPTIONS,
                        EasySetOptionsDialogProc, reinterpret_cast<LPARAM>(copy));
}

INT_PTR CALLBACK EasySetOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleFavouriteDialogHelp(dialog, FavouriteDialog::Options, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ApplyFavouriteDialogTexts(dialog, FavouriteDialog::Options);
        const EasySetWorkingCopy* copy = CopyOf(dialog);
        // Without a copy the boxes show kApplyEverything.
        ShowFlags(dialog, copy ? copy->Record.ApplyFlags : kApplyEverything);
        FocusControl(dialog, IDC_FAVOURITE_RECALL_PAPER);
        // FALSE because focus was already set on the paper box.
        return FALSE;
    }
    case WM_COMMAND:
        return Command(dialog, LOWORD(wParam));
    }
    return FALSE;
}
