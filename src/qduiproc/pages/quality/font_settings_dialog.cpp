/*
 * Runs the font settings sub-dialog, which has a TrueType substitution box and a download-format
 * list. The substitution table area is always cut away at set-up. Each change writes the record at
 * once and runs the constraint check; a refused change is restored and the hint text is refreshed.
 * OK writes both choices again from the controls and moves the driver's matching items. Default
 * copies the font defaults, checks the whole dialog and shows the result. The frame, help and
 * routing come from SubDialogFrame.
 */
#include "font_defaults.h"
#include "option_lists.h"
#include "quality_dialogs.h"
#include "sub_dialog_frame.h"

#include "pages/driver_items.h"
#include "pages/page_frame.h"
#include "pages/status_line.h"
#include "pages/sub_dialogs.h"

#include <common/picture_library_ids.h>
#include <common/quality_dialog_ids.h>

namespace {

// Hints and constraint checks of this dialog all go by its template id.
constexpr int kDialogId = IDD_QDIMG_FONT_SETTINGS;
// The name (a string resource id of the PostScript driver) of its TrueType download item.
constexpr WORD kDriverDownloadItemName = 459;

// Each pair maps a control id to its help topic. kNoHelpContext marks a control without a topic,
// and {0, 0} ends the list.
constexpr HelpPair kHelpPairs[] = {
    {2504, 6400}, {2505, 6400}, {2506, 6410},           {2507, 6420}, {2508, 6430},
    {2509, 6440}, {2510, 6450}, {2511, 6460},           {2512, 6470}, {2513, 6470},
    {2514, 6480}, {2515, 6480}, {1044, kNoHelpContext}, {1022, 9510}, {0, 0},
};

// Controls below the substitution area, which move up when it is cut off.
constexpr int kControlsBelow[] = {IDC_FS_LINE, IDOK, IDCANCEL, IDC_FS_DEFAULT, IDHELP};
constexpr int kSubstitutionArea[] = {
    IDC_FS_TABLE_GROUP, IDC_FS_TRUETYPE_HEADING, IDC_FS_PRINTER_HEADING,
    IDC_FS_PAIRS,       IDC_FS_EDIT_GROUP,       IDC_FS_TRUETYPE_LABEL,
    IDC_FS_TRUETYPE,    IDC_FS_PRINTER_LABEL,    IDC_FS_PRINTER};

// A failed GetWindowRect leaves the rectangle all zero.
RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Hides the substitution area and closes the gap it leaves.
void CutSubstitutionArea(HWND dialog) {
    HWND group = GetDlgItem(dialog, IDC_FS_TABLE_GROUP);
    HWND line = GetDlgItem(dialog, IDC_FS_LINE);
    if (!group || !line)
        return;
    // The shift is negative when the line lies below the group. For example, a group top of 120
    // and a line top of 300 give -180: each control below moves up 180 and the dialog shrinks by
    // 180.
    int shift = ScreenRect(group).top - ScreenRect(line).top;
    for (int id : kControlsBelow) {
        HWND control = GetDlgItem(dialog, id);
        RECT rect = ScreenRect(control);
        // SetWindowPos wants the dialog's client coordinates, so the screen rectangle is mapped
        // first.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        SetWindowPos(control, nullptr, rect.left, rect.top + shift, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    }
    RECT whole = ScreenRect(dialog);
    // Only the size changes, and the height falls by the same shift, so no empty band stays at the
    // bottom.
    SetWindowPos(dialog, nullptr, 0, 0, whole.right - whole.left, whole.bottom - whole.top + shift,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    for (int id : kSubstitutionArea)
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

void ShowSubstitute(HWND dialog, uint8_t fontSubstitute) {
    CheckDlgButton(dialog, IDC_FS_SUBSTITUTE, fontSubstitute == 0 ? BST_CHECKED : BST_UNCHECKED);
}

// 0 (printer fonts replace TrueType fonts) while the box is checked, else 1 (download).
uint8_t SubstituteFromBox(HWND dialog) {
    return IsDlgButtonChecked(dialog, IDC_FS_SUBSTITUTE) == BST_CHECKED ? 0 : 1;
}

void ShowFontChoices(HWND dialog, const DocSettings& settings) {
    SelectItemById(GetDlgItem(dialog, IDC_FS_DOWNLOAD), settings.FontDownload);
    ShowSubstitute(dialog, settings.FontSubstitute);
}

// The area is cut before anything is shown. Without a record, the list is filled but left with no
// selection.
void SetUpFontChoices(HWND dialog, DocSettings* settings) {
    CutSubstitutionArea(dialog);
    FillOptionList(GetDlgItem(dialog, IDC_FS_DOWNLOAD), {"FontDownload", {}, 0});
    if (settings)
        ShowFontChoices(dialog, *settings);
}

// The chosen format into the record, and the driver's download item to the same position;
// without a choice the focus goes to the list and the record keeps its format.
void StoreDownloadFormat(HWND dialog, const PageContext* context) {
    HWND list = GetDlgItem(dialog, IDC_FS_DOWNLOAD);
    DocSettings* settings = GetDocSettings(context);
    int32_t chosen;
    if (!settings || !SelectedItemId(list, &chosen)) {
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), 1);
        return;
    }
    settings->FontDownload = static_cast<uint8_t>(chosen);
    SetDriverItemSelByName(context, MAKEINTRESOURCEW(kDriverDownloadItemName),
                           static_cast<LONG>(SendMessageW(list, CB_GETCURSEL, 0, 0)));
}

INT_PTR DownloadFormatChanged(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return 1;
    // The old format is kept so that a refused change can be undone in both the record and the
    // list.
    uint8_t old = settings->FontDownload;
    StoreDownloadFormat(dialog, context);
    if (!CheckControlChange({dialog, nullptr, kDialogId, IDC_FS_DOWNLOAD, false})) {
        settings->FontDownload = old;
        SelectItemById(GetDlgItem(dialog, IDC_FS_DOWNLOAD), old);
    }
    // The hint text is refreshed whether the change was kept or undone.
    ShowHintText(dialog, context, kDialogId);
    return 1;
}

INT_PTR SubstituteFlagChanged(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return 1;
    uint8_t old = settings->FontSubstitute;
    // The record takes the box's new state before the check, because the check is given only the
    // control and not the value.
    settings->FontSubstitute = SubstituteFromBox(dialog);
    if (!CheckControlChange({dialog, nullptr, kDialogId, IDC_FS_SUBSTITUTE, false})) {
        settings->FontSubstitute = old;
        ShowSubstitute(dialog, old);
    }
    ShowHintText(dialog, context, kDialogId);
    return 1;
}

INT_PTR FontSettingsOk(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    StoreDownloadFormat(dialog, context);
    if (DocSettings* settings = GetDocSettings(context)) {
        // The byte is written again from the box. Byte 1 (download) selects driver item 1 of
        // DMPUB_TTOPTION, and 0 selects item 0.
        settings->FontSubstitute = SubstituteFromBox(dialog);
        SetDriverItemSel(context, DMPUB_TTOPTION, settings->FontSubstitute ? 1 : 0);
    }
    // The dialog ends with 1 even when no record was found.
    EndDialog(dialog, 1);
    return 1;
}

INT_PTR FontSettingsDefault(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    DocSettings* settings = GetDocSettings(context);
    const DocSettings* defaults = GetDefaultDocSettings(context);
    if (!settings || !defaults)
        return 1;
    // The substitution pairs are copied as well, although this dialog hides their area.
    CopyFontDefaults(*settings, *defaults);
    // The copied values go through the dialog's constraint check before the controls show them.
    CheckWholeDialog(dialog, kDialogId);
    ShowFontChoices(dialog, *settings);
    return 1;
}

// Changes are acted on only for their notification codes; other codes and controls answer 0.
INT_PTR Command(HWND dialog, int control, int code) {
    switch (control) {
    case IDOK:
        return FontSettingsOk(dialog);
    case IDC_FS_DEFAULT:
        return FontSettingsDefault(dialog);
    case IDC_FS_SUBSTITUTE:
        return code == BN_CLICKED ? SubstituteFlagChanged(dialog) : 0;
    case IDC_FS_DOWNLOAD:
        return code == CBN_SELCHANGE ? DownloadFormatChanged(dialog) : 0;
    }
    return 0;
}

// The Help button's topic is 12200; set-up and commands go to the functions above.
constexpr SubDialogFrame kFrame = {
    kDialogId, "Dlg_FontSetting", {kHelpPairs, 12200}, SetUpFontChoices, Command};

INT_PTR CALLBACK FontSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SubDialogMessage(kFrame, dialog, message, wParam, lParam);
}

} // namespace

// The handlers find their context through StoredPageContext on the dialog window.
INT_PTR RunFontSettingsDialog(HWND owner, const PageContext* context) {
    return RunImageDialog(owner, context, IDD_QDIMG_FONT_SETTINGS, FontSettingsDialogProc);
}
