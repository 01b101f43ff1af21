/*
 * Ties each favourites dialog (Save, Edit or Options) to one constant help record: the text
 * section for its control captions, the context number its Help button opens, and the pairs that
 * map controls to help for per-control help. HelpOf picks the record, and both the text and the
 * help routines go through it. The three dialogs therefore share one code path and differ only in
 * data. FocusControl moves the focus the way the dialog manager does when the user tabs.
 */
#include "favourite_dialog_frame.h"

#include "easyset_dialog_ids.h"

#include "pages/control_texts.h"
#include "pages/page_help.h"

#include "settings/text_tables.h"

namespace {

struct DialogHelp {
    const char* textSection;
    DWORD context;
    // Seventeen slots, more than any record below fills (thirteen at most). Aggregate
    // initialisation zeroes every slot after the listed pairs.
    HelpPair pairs[17];
};

constexpr DialogHelp kSaveHelp = {
    "Dlg_SaveEasySet",
    11600,
    {{IDC_FAVOURITE_NAME_LABEL, 9600},
     {IDC_FAVOURITE_NAME, 9600},
     {IDC_FAVOURITE_COMMENT_LABEL, 9610},
     {IDC_FAVOURITE_COMMENT, 9610},
     {IDC_FAVOURITE_SHARING, 9620},
     {IDC_FAVOURITE_SHARED, 9630},
     {IDC_FAVOURITE_PERSONAL, 9640}},
};

constexpr DialogHelp kEditHelp = {
    "Dlg_EditEasySet",
    11620,
    {{IDC_FAVOURITE_LIST_LABEL, 9650},
     {IDC_FAVOURITE_LIST, 9650},
     {IDC_FAVOURITE_UP, 9660},
     {IDC_FAVOURITE_DOWN, 9670},
     {IDC_FAVOURITE_DELETE, 9680},
     {IDC_FAVOURITE_OPTIONS, 9690},
     {IDC_FAVOURITE_NAME_LABEL, 9730},
     {IDC_FAVOURITE_NAME, 9730},
     {IDC_FAVOURITE_COMMENT_LABEL, 9740},
     {IDC_FAVOURITE_COMMENT, 9740},
     {IDC_FAVOURITE_SHARING, 9750},
     {IDC_FAVOURITE_SHARED, 9760},
     {IDC_FAVOURITE_PERSONAL, 9770}},
};

constexpr DialogHelp kOptionsHelp = {
    "Dlg_EasySetOpt",
    11640,
    {{IDC_FAVOURITE_RECALL_GROUP, 9700},
     {IDC_FAVOURITE_RECALL_PAPER, 9700},
     {IDC_FAVOURITE_RECALL_COPIES, 9700},
     {IDC_FAVOURITE_DEFAULT, 11100}},
};

// Any value other than Save or Edit falls through to the Options record, including a value outside
// the enum. The function therefore always returns a valid reference.
const DialogHelp& HelpOf(FavouriteDialog which) {
    switch (which) {
    case FavouriteDialog::Save:
        return kSaveHelp;
    case FavouriteDialog::Edit:
        return kEditHelp;
    case FavouriteDialog::Options:
        break;
    }
    return kOptionsHelp;
}

} // namespace

void ApplyFavouriteDialogTexts(HWND dialog, FavouriteDialog which) {
    ApplyControlTexts(dialog, FindTextTable("Property_0"));
    ApplySectionTexts(dialog, HelpOf(which).textSection);
}

BOOL HandleFavouriteDialogHelp(HWND dialog, FavouriteDialog which, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    const DialogHelp& help = HelpOf(which);
    // Per-control help gets the message first. The Help button is tested only when that call does
    // not claim the message.
    if (HandleControlHelp(help.pairs, message, wParam, lParam))
        return TRUE;
    if (message != WM_COMMAND || LOWORD(wParam) != IDHELP)
        return FALSE;
    ShowHelp(dialog, HELP_CONTEXT, help.context);
    return TRUE;
}

void FocusControl(HWND dialog, int control) {
    // WM_NEXTDLGCTL with a nonzero lParam takes wParam as the control's handle. The dialog manager
    // then updates the default button and the edit selection as it does for Tab, which a bare
    // SetFocus would skip.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)),
                 TRUE);
}
