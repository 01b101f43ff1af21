/*
 * Runs the watermark edit dialog: its procedure routes commands, slider scrolls, spin notices,
 * owner-drawn items and help requests to the list, number and text handlers, which write into the
 * settings' watermark record as the user works. OK clamps the four numbers into range, then stores
 * and checks the name, the text, the face and the remaining fields in order, focusing the first
 * that fails and leaving the dialog open; only when all pass does it set the list kind and close.
 * Cancel copies the scratch settings back before closing. Commands and slider moves are ignored
 * until the page context is stored on the dialog.
 */
#include "watermark_edit_dialog.h"

#include "watermark_edit_choices.h"
#include "watermark_edit_numbers.h"
#include "watermark_edit_setup.h"
#include "watermark_edit_state.h"
#include "watermark_edit_texts.h"

#include "constraints/hint_areas.h"
#include "pages/page_help.h"
#include "pages/sub_dialogs.h"
#include "preview/watermark/watermark_preview.h"

#include <commctrl.h>
#include <common/picture_library_ids.h>
#include <common/watermark_dialog_ids.h>

#include <initializer_list>

namespace {

constexpr DWORD kDialogHelp = 11900;
constexpr WCHAR kAskForJapaneseFace[] = u"日本語ﾌｫﾝﾄを選択してください。";
constexpr int kEmptyTextMessage = 16;

// Pairs of control id and help context, ended by a zero pair, passed as the data of the WM_HELP
// and WM_CONTEXTMENU help calls.
constexpr HelpPair kHelpPairs[] = {
    {9069, 5190}, {9070, 5190},           {9067, 5190}, {9068, 5190}, {2049, 5140}, {2045, 5160},
    {2427, 5210}, {2428, 5210},           {2429, 5210}, {2067, 5100}, {1043, 5110}, {2056, 5110},
    {2204, 5120}, {2057, 5120},           {2205, 5130}, {2050, 5130}, {2208, 5140}, {2048, 5140},
    {2209, 5140}, {2206, 5150},           {2053, 5150}, {2210, 5160}, {2043, 5160}, {2211, 5160},
    {2207, 5170}, {2051, 5170},           {2212, 5180}, {2123, 5180}, {2424, 5190}, {2054, 5190},
    {2425, 5190}, {2030, 5190},           {2426, 5200}, {2430, 5210}, {2431, 5220}, {2432, 5220},
    {2433, 5220}, {2434, 5220},           {2041, 5230}, {2436, 5240}, {2435, 5240}, {2437, 5240},
    {2438, 5240}, {1046, kNoHelpContext}, {1022, 9510}, {0, 0}};

void FocusOn(HWND dialog, int control) {
    // WM_NEXTDLGCTL with lParam TRUE moves the focus to that control through the dialog manager.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)),
                 TRUE);
}

// The text is checked against the face: refused, or empty.
bool TextAccepted(HWND dialog) {
    // The answer's sign decides: above zero passes, below zero sends the focus to the face list,
    // and zero sends it to the text.
    int text = WatermarkTextChanged(dialog);
    if (text > 0)
        return true;
    if (text < 0) {
        WarnWatermarkEdit(dialog, kAskForJapaneseFace);
        FocusOn(dialog, IDC_WME_FACE);
        return false;
    }
    WarnWatermarkEdit(dialog, kEmptyTextMessage);
    FocusOn(dialog, IDC_WME_TEXT);
    return false;
}

// Every field into the record; at the first that cannot be taken, the focus goes there.
bool StoreEveryField(HWND dialog) {
    struct Step {
        bool (*store)(HWND dialog);
        int control;
    };
    // The order decides which control takes the focus when several are bad: size first, then
    // style, angle, colour, frame and the two positions.
    constexpr Step kSteps[] = {
        {[](HWND d) { return StoreNumber(d, kSizeEdit); }, IDC_WME_SIZE},
        {StoreStyle, IDC_WME_STYLE},
        {[](HWND d) { return StoreNumber(d, kAngleEdit); }, IDC_WME_ANGLE},
        {StoreColor, IDC_WME_COLOR},
        {StoreFrame, IDC_WME_FRAME},
        {[](HWND d) { return StoreNumber(d, kPositionXEdit); }, IDC_WME_X},
        {[](HWND d) { return StoreNumber(d, kPositionYEdit); }, IDC_WME_Y},
    };
    for (const Step& step : kSteps) {
        if (!step.store(dialog)) {
            FocusOn(dialog, step.control);
            return false;
        }
    }
    return true;
}

// Answers 1 in every case; a failed step returns before EndDialog, so the dialog stays open.
INT_PTR WatermarkEditOk(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records)
        return 1;
    // Clamped first, so the number steps of StoreEveryField read values in range; a text that is
    // no number becomes the edit's fallback.
    for (const NumberEdit* edit : {&kPositionXEdit, &kPositionYEdit, &kSizeEdit, &kAngleEdit})
        BringIntoRange(dialog, *edit);
    if (!StoreWatermarkName(dialog)) {
        FocusOn(dialog, IDC_WME_NAME);
        return 1;
    }
    if (!TextAccepted(dialog))
        return 1;
    StoreWatermarkFont(dialog);
    if (!StoreEveryField(dialog))
        return 1;
    // The kind is taken from the radio only after every field has been stored.
    bool shared = IsDlgButtonChecked(dialog, IDC_WME_SHARED) == BST_CHECKED;
    SetWatermarkKind(records, shared ? kWatermarkShared : kWatermarkPersonal);
    EndDialog(dialog, IDOK);
    return 1;
}

INT_PTR WatermarkEditCancel(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    // Nothing is restored when there are no records or no scratch copy; the dialog closes either
    // way.
    if (const DocSettings* scratch = GetScratchSettings(records.context); records && scratch)
        *records.settings = *scratch;
    EndDialog(dialog, IDCANCEL);
    return 1;
}

INT_PTR CenterPosition(HWND dialog) {
    // The edits' change notices then carry the zeros into the record, preview and sliders through
    // NumberEdited.
    SetDlgItemTextW(dialog, IDC_WME_X, u"0");
    SetDlgItemTextW(dialog, IDC_WME_Y, u"0");
    return 1;
}

INT_PTR WatermarkEditCommand(HWND dialog, WPARAM wParam) {
    // Commands that arrive before the context is stored are left unhandled.
    if (!StoredPageContext(dialog))
        return 0;
    int control = LOWORD(wParam);
    int notice = HIWORD(wParam);
    switch (control) {
    case IDOK:
        return WatermarkEditOk(dialog);
    case IDCANCEL:
        return WatermarkEditCancel(dialog);
    case IDC_WME_HELP:
        ShowHelp(dialog, HELP_CONTEXT, kDialogHelp);
        return 1;
    case IDC_WME_DEFAULT:
        return WatermarkEditDefault(dialog);
    case IDC_WME_CENTER:
        return CenterPosition(dialog);
    case IDC_WME_TEXT:
        if (notice == EN_CHANGE)
            WatermarkTextChanged(dialog);
        return 1;
    default:
        break;
    }
    // The number edits are tried before the lists and the radios.
    if (NumberEdited(dialog, control, notice))
        return 1;
    // A notice code has meaning only for its control's class, so the list code is never taken from
    // the radios, and BN_CLICKED is taken only from them.
    bool choice =
        (notice == CBN_SELCHANGE && control != IDC_WME_SHARED && control != IDC_WME_PERSONAL) ||
        (notice == BN_CLICKED && (control == IDC_WME_SHARED || control == IDC_WME_PERSONAL));
    return choice && ChoiceChanged(dialog, control) ? 1 : 0;
}

INT_PTR DrawWatermarkEditItem(HWND dialog, const DRAWITEMSTRUCT* item) {
    switch (item->CtlID) {
    case IDC_WME_PREVIEW: {
        WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
        // The preview item is claimed even without records, in which case nothing is painted.
        if (records)
            PaintWatermarkPreview(records.work->Preview, dialog, IDC_WME_PREVIEW, records.settings,
                                  records.context);
        return 1;
    }
    case IDC_WME_X_PICTURE:
        PaintMaskedPicture(item->hDC, item->rcItem, IDB_QDIMG_EDIT_PICTURE_405,
                           IDB_QDIMG_EDIT_PICTURE_406);
        return 1;
    case IDC_WME_Y_PICTURE:
        PaintMaskedPicture(item->hDC, item->rcItem, IDB_QDIMG_EDIT_PICTURE_200,
                           IDB_QDIMG_EDIT_PICTURE_201);
        return 1;
    case IDC_WME_SHARING_MARK:
        ShowHintIcon(dialog, IDC_WME_SHARING_MARK, item);
        return 1;
    default:
        return 0;
    }
}

INT_PTR WatermarkEditNotice(HWND dialog, const NMHDR* notice) {
    // Only spin steps are handled; PositionSpinStepped itself ignores spins other than the two
    // position ones.
    if (notice->code != UDN_DELTAPOS)
        return 0;
    PositionSpinStepped(dialog, reinterpret_cast<const NMUPDOWN*>(notice));
    return 1;
}

} // namespace

INT_PTR RunWatermarkEditDialog(HWND owner, const PageContext* context) {
    return RunImageDialog(owner, context, IDD_QDIMG_WATERMARK_EDIT, WatermarkEditDialogProc);
}

INT_PTR CALLBACK WatermarkEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The help pairs table travels as the ULONG_PTR data of both help calls.
    auto pairs = reinterpret_cast<ULONG_PTR>(kHelpPairs);
    switch (message) {
    case WM_INITDIALOG:
        WatermarkEditInitDialog(dialog, lParam);
        return 0;
    case WM_COMMAND:
        return WatermarkEditCommand(dialog, wParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam is the sending slider; zero means a standard window scroll bar, which is ignored.
        if (StoredPageContext(dialog) && lParam)
            PositionSliderMoved(dialog, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY:
        return WatermarkEditNotice(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        return DrawWatermarkEditItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_HELP:
        // Help for the control the user asked about, looked up by its id in kHelpPairs.
        ShowHelp(static_cast<HWND>(reinterpret_cast<HELPINFO*>(lParam)->hItemHandle), HELP_WM_HELP,
                 pairs);
        return 1;
    case WM_CONTEXTMENU:
        ShowHelp(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU, pairs);
        return 1;
    default:
        return 0;
    }
}
