/*
 * Runs three dialogs from one procedure: user settings, secured job and stored job. They are told
 * apart by an IdentityDialog that gives the template, text section, help context and edit limits.
 * Each message rebuilds an IdentityRecords from the dialog's stored page context and its live
 * record. The fields are shown from the record on opening and after Default. The check boxes and
 * the user kind write the record at once under the constraint check, while OK validates the edits
 * before writing them back.
 */
#include "basics_dialogs.h"
#include "dialog_controls.h"
#include "identity_fields.h"
#include "restricted_edit.h"
#include "sub_dialog_steps.h"

#include "constraints/constraint_engine.h"
#include "pages/status_line.h"
#include "pages/sub_dialogs.h"
#include "settings/text_tables.h"

#include <common/basics_dialog_ids.h>
#include <common/password_field.h>
#include <common/picture_library_ids.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Status-line id for ShowHintText; DefaultClicked also passes it in the high word to the
// constraint check.
constexpr int kHintId = 150;
// Characters the user name and box file edits show and read; the two byte counts below are what
// CutEditToBytes lets those edits hold in the system code page.
constexpr int kShownNameChars = 65;
constexpr size_t kUserNameBytes = 64;
constexpr size_t kBoxFileBytes = 30;

// Control id and help context pairs for WM_HELP and WM_CONTEXTMENU, ending with a zero pair; one
// table serves all three dialogs.
constexpr HelpPair kHelpPairs[] = {{IDC_USER_AUTHENTICATION, 1140},
                                   {IDC_USER_PUBLIC, 1140},
                                   {IDC_USER_RECIPIENT, 1140},
                                   {IDC_USER_NAME_LABEL, 1140},
                                   {IDC_USER_NAME, 1140},
                                   {IDC_USER_PASSWORD_LABEL, 1140},
                                   {IDC_USER_PASSWORD, 1140},
                                   {IDC_USER_GROUP, 8010},
                                   {IDC_DEPARTMENT_MANAGEMENT, 8010},
                                   {IDC_DEPARTMENT_NAME_LABEL, 8010},
                                   {IDC_DEPARTMENT_NAME, 8010},
                                   {IDC_DEPARTMENT_PASSWORD_LABEL, 8010},
                                   {IDC_DEPARTMENT_PASSWORD, 8010},
                                   {IDC_SUBDLG_HINT_ICON, kNoHelpContext},
                                   {IDC_SUBDLG_HINT_TEXT, kNoHelpContext},
                                   {IDC_SECURED_ID_LABEL, 1330},
                                   {IDC_SECURED_ID, 1330},
                                   {IDC_SECURED_PASSWORD_LABEL, 1340},
                                   {IDC_SECURED_PASSWORD, 1340},
                                   {IDC_BOX_FILE_LABEL, 1350},
                                   {IDC_BOX_FILE, 1350},
                                   {IDC_BOX_NUMBER_LABEL, 1360},
                                   {IDC_BOX_NUMBER, 1360},
                                   {IDC_SUBDLG_DEFAULT, 9510},
                                   {0, 0}};

// Holds a control and a character count for EM_LIMITTEXT; EnableDependentControls reuses it as a
// control and an enabled flag.
struct EditLimit {
    int control;
    int chars;
};

// What differs between the three dialogs.
struct IdentityDialog {
    // Every switch compares this value, and anything but the user settings and secured job
    // templates is handled as the stored job dialog.
    int templateId;
    const char* section;
    DWORD helpContext;
    // Up to four edits to limit and restrict; entries with control 0 are skipped.
    EditLimit edits[4];
};

constexpr IdentityDialog kUserSettings = {IDD_QDIMG_USER_SETTINGS,
                                          "Dlg_UserSetting",
                                          12400,
                                          {{IDC_USER_NAME, 64},
                                           {IDC_USER_PASSWORD, 64},
                                           {IDC_DEPARTMENT_NAME, 8},
                                           {IDC_DEPARTMENT_PASSWORD, 8}}};
constexpr IdentityDialog kSecuredJob = {
    IDD_QDIMG_SECURED_JOB,
    "Dlg_SecSetting",
    12500,
    {{IDC_SECURED_ID, 16}, {IDC_SECURED_PASSWORD, 8}, {0, 0}, {0, 0}}};
constexpr IdentityDialog kStoredJob = {IDD_QDIMG_STORED_JOB,
                                       "Dlg_BoxSetting",
                                       12600,
                                       {{IDC_BOX_FILE, 30}, {IDC_BOX_NUMBER, 9}, {0, 0}, {0, 0}}};

// Built anew for each message from the stored context; settings is the live record, which every
// step reads and changes in place.
struct IdentityRecords {
    HWND dialog;
    PageContext* context;
    DocSettings* settings;
    const IdentityDialog* kind;
};

void ShowUserName(HWND dialog, const DocSettings& s) {
    // A stored name wins; an empty one shows the Windows logon name instead, which reaches the
    // record only when OK reads the edit back.
    if (s.UserName[0]) {
        ShowFieldText(dialog, IDC_USER_NAME, s.UserName, sizeof s.UserName, CP_UTF8,
                      kShownNameChars);
        return;
    }
    WCHAR logon[kShownNameChars + 1] = {};
    // The size passed is one less than the buffer and counts the terminator, so the name is at
    // most 64 characters and stays terminated.
    DWORD chars = kShownNameChars;
    if (!GetUserNameW(logon, &chars))
        logon[0] = 0;
    SetDlgItemTextW(dialog, IDC_USER_NAME, logon);
}

void ShowIdentityFields(const IdentityRecords& r) {
    const DocSettings& s = *r.settings;
    HWND dialog = r.dialog;
    switch (r.kind->templateId) {
    case IDD_QDIMG_USER_SETTINGS:
        SetChecked(dialog, IDC_USER_AUTHENTICATION, s.Authentication != 0);
        SetChecked(dialog, IDC_DEPARTMENT_MANAGEMENT, s.DepartmentManagement != 0);
        // UserKind 0 checks the public button and 1 checks the recipient button; any other value
        // leaves both clear.
        SetChecked(dialog, IDC_USER_PUBLIC, s.UserKind == 0);
        SetChecked(dialog, IDC_USER_RECIPIENT, s.UserKind == 1);
        ShowUserName(dialog, s);
        ShowPasswordField(dialog, IDC_USER_PASSWORD, s.UserPassword, sizeof s.UserPassword);
        ShowFieldText(dialog, IDC_DEPARTMENT_NAME, s.DepartmentName, sizeof s.DepartmentName,
                      CP_ACP, 8);
        ShowPasswordField(dialog, IDC_DEPARTMENT_PASSWORD, s.DepartmentPassword,
                          sizeof s.DepartmentPassword);
        break;
    case IDD_QDIMG_SECURED_JOB:
        ShowFieldText(dialog, IDC_SECURED_ID, s.SecuredJobId, sizeof s.SecuredJobId, CP_ACP, 16);
        ShowPasswordField(dialog, IDC_SECURED_PASSWORD, s.SecuredJobPassword,
                          sizeof s.SecuredJobPassword);
        break;
    // Handles the stored job dialog and any template that is not one of the other two.
    default:
        ShowFieldText(dialog, IDC_BOX_FILE, s.BoxFileName, sizeof s.BoxFileName, CP_UTF8,
                      kShownNameChars);
        ShowFieldText(dialog, IDC_BOX_NUMBER, s.BoxNumber, sizeof s.BoxNumber, CP_ACP, 9);
        break;
    }
}

void EnableDependentControls(const IdentityRecords& r) {
    const DocSettings& s = *r.settings;
    bool authentication = s.Authentication != 0;
    // Name and password matter only for a recipient under authentication, while the department
    // fields follow department management alone. The state comes from the record, so callers
    // update the record first.
    bool recipient = authentication && s.UserKind == 1;
    bool department = s.DepartmentManagement != 0;
    const EditLimit kEnabled[] = {{IDC_USER_PUBLIC, authentication},
                                  {IDC_USER_RECIPIENT, authentication},
                                  {IDC_USER_NAME_LABEL, recipient},
                                  {IDC_USER_NAME, recipient},
                                  {IDC_USER_PASSWORD_LABEL, recipient},
                                  {IDC_USER_PASSWORD, recipient},
                                  {IDC_DEPARTMENT_NAME_LABEL, department},
                                  {IDC_DEPARTMENT_NAME, department},
                                  {IDC_DEPARTMENT_PASSWORD_LABEL, department},
                                  {IDC_DEPARTMENT_PASSWORD, department}};
    // Controls missing from the secured and stored job templates give no window and are skipped,
    // so the same list serves every dialog.
    for (const EditLimit& control : kEnabled)
        if (HWND window = GetDlgItem(r.dialog, control.control))
            EnableWindow(window, control.chars != 0);
}

void ShowMessagePair(HWND dialog, uint32_t first) {
    // Room for two message slots, the newline and the terminator.
    WCHAR text[2 * kMessageSlotChars + 2] = {};
    // A missing slot leaves its line empty; slot 0 is the caption.
    if (const WCHAR* line = MessageSlot(kGeneralMessages, first))
        lstrcpyW(text, line);
    lstrcatW(text, u"\n");
    if (const WCHAR* line = MessageSlot(kGeneralMessages, first + 1))
        lstrcatW(text, line);
    MessageBoxW(dialog, text, MessageSlot(kGeneralMessages, 0), MB_OK | MB_ICONWARNING);
}

// A required field that is empty (or zero) keeps the dialog open with the messages.
bool RefuseField(HWND dialog, uint32_t message, int control) {
    // Returns false, so callers write `return RefuseField(...)` to report that nothing was stored.
    ShowMessagePair(dialog, message);
    FocusControl(dialog, control);
    return false;
}

bool EditEmpty(HWND dialog, int control) {
    // Checks the edit's window text, not the record, since the record is written only after
    // validation.
    return GetWindowTextLengthW(GetDlgItem(dialog, control)) == 0;
}

bool StoreUserSettings(const IdentityRecords& r) {
    HWND dialog = r.dialog;
    DocSettings& s = *r.settings;
    bool authentication = IsChecked(dialog, IDC_USER_AUTHENTICATION);
    bool recipient = IsChecked(dialog, IDC_USER_RECIPIENT);
    // Validation comes before any write, so a refusal leaves the record as it was; the name is
    // required only when authentication and recipient are both checked.
    if (authentication && recipient && EditEmpty(dialog, IDC_USER_NAME))
        return RefuseField(dialog, 12, IDC_USER_NAME);
    s.Authentication = authentication ? 1 : 0;
    s.DepartmentManagement = IsChecked(dialog, IDC_DEPARTMENT_MANAGEMENT) ? 1 : 0;
    s.UserKind = recipient ? 1 : 0;
    // Every field is read back, enabled or not, so disabled values are kept as shown.
    ReadFieldText(dialog, IDC_USER_NAME, kShownNameChars, CP_UTF8, s.UserName, sizeof s.UserName);
    StorePasswordField(dialog, IDC_USER_PASSWORD, s.UserPassword, sizeof s.UserPassword);
    ReadFieldText(dialog, IDC_DEPARTMENT_NAME, 8, CP_ACP, s.DepartmentName,
                  sizeof s.DepartmentName);
    StorePasswordField(dialog, IDC_DEPARTMENT_PASSWORD, s.DepartmentPassword,
                       sizeof s.DepartmentPassword);
    return true;
}

bool StoreSecuredJob(const IdentityRecords& r) {
    DocSettings& s = *r.settings;
    // Only the ID is required; the password is stored even when empty.
    if (EditEmpty(r.dialog, IDC_SECURED_ID))
        return RefuseField(r.dialog, 6, IDC_SECURED_ID);
    ReadFieldText(r.dialog, IDC_SECURED_ID, 16, CP_ACP, s.SecuredJobId, sizeof s.SecuredJobId);
    StorePasswordField(r.dialog, IDC_SECURED_PASSWORD, s.SecuredJobPassword,
                       sizeof s.SecuredJobPassword);
    return true;
}

bool StoreBox(const IdentityRecords& r) {
    DocSettings& s = *r.settings;
    if (EditEmpty(r.dialog, IDC_BOX_NUMBER))
        return RefuseField(r.dialog, s.JobRetention == 2 ? 10 : 8, IDC_BOX_NUMBER);
    char number[sizeof s.BoxNumber] = {};
    // The number goes to a local copy first, so a refused value never reaches the record.
    ReadFieldText(r.dialog, IDC_BOX_NUMBER, 9, CP_ACP, number, sizeof number);
    // Zero, or text that does not start with digits, gives 0 and is refused: "0", "000" and "abc"
    // all end here.
    if (std::atoi(number) == 0)
        return RefuseField(r.dialog, 20, IDC_BOX_NUMBER);
    ReadFieldText(r.dialog, IDC_BOX_FILE, kShownNameChars, CP_UTF8, s.BoxFileName,
                  sizeof s.BoxFileName);
    // The local buffer has the field's size and is zero-filled, so the whole field is replaced.
    std::memcpy(s.BoxNumber, number, sizeof s.BoxNumber);
    return true;
}

void OkClicked(const IdentityRecords& r) {
    bool stored = false;
    switch (r.kind->templateId) {
    case IDD_QDIMG_USER_SETTINGS:
        stored = StoreUserSettings(r);
        break;
    case IDD_QDIMG_SECURED_JOB:
        stored = StoreSecuredJob(r);
        break;
    default:
        stored = StoreBox(r);
        break;
    }
    // A refusal keeps the dialog open; otherwise the record already holds the stored values, so
    // ending with IDOK is all that remains.
    if (stored)
        EndSubDialog(r.dialog, IDOK);
}

// Copies only the fields of this dialog's kind; passwords are copied as enciphered bytes and never
// deciphered.
void TakeDefaults(const IdentityRecords& r, const DocSettings& d) {
    DocSettings& s = *r.settings;
    switch (r.kind->templateId) {
    case IDD_QDIMG_USER_SETTINGS:
        s.Authentication = d.Authentication;
        s.UserKind = d.UserKind;
        std::memcpy(s.UserName, d.UserName, sizeof s.UserName);
        std::memcpy(s.UserPassword, d.UserPassword, sizeof s.UserPassword);
        s.DepartmentManagement = d.DepartmentManagement;
        std::memcpy(s.DepartmentName, d.DepartmentName, sizeof s.DepartmentName);
        std::memcpy(s.DepartmentPassword, d.DepartmentPassword, sizeof s.DepartmentPassword);
        break;
    case IDD_QDIMG_SECURED_JOB:
        std::memcpy(s.SecuredJobId, d.SecuredJobId, sizeof s.SecuredJobId);
        std::memcpy(s.SecuredJobPassword, d.SecuredJobPassword, sizeof s.SecuredJobPassword);
        break;
    default:
        std::memcpy(s.BoxFileName, d.BoxFileName, sizeof s.BoxFileName);
        std::memcpy(s.BoxNumber, d.BoxNumber, sizeof s.BoxNumber);
        break;
    }
}

void DefaultClicked(const IdentityRecords& r) {
    const DocSettings* defaults = GetDefaultDocSettings(r.context);
    // Without a defaults record the button does nothing.
    if (!defaults)
        return;
    TakeDefaults(r, *defaults);
    // The order matters: the record changes first, then the constraint check, status line, fields
    // and enabling all read it.
    OnConstrainedControlChange(0, r.dialog, nullptr, static_cast<uint32_t>(kHintId) << 16);
    ShowHintText(r.dialog, r.context, kHintId);
    ShowIdentityFields(r);
    EnableDependentControls(r);
    FocusControl(r.dialog, IDC_SUBDLG_DEFAULT);
}

// A check box or the user kind: the new value stands unless the constraint check refuses it.
void ChoiceClicked(const IdentityRecords& r, int control) {
    DocSettings& s = *r.settings;
    // Both user kind buttons map to UserKind.
    uint8_t* field = control == IDC_USER_AUTHENTICATION     ? &s.Authentication
                     : control == IDC_DEPARTMENT_MANAGEMENT ? &s.DepartmentManagement
                                                            : &s.UserKind;
    uint8_t old = *field;
    *field = IsChecked(r.dialog, field == &s.UserKind ? IDC_USER_RECIPIENT : control) ? 1 : 0;
    uint32_t answer =
        OnConstrainedControlChange(0, r.dialog, nullptr, static_cast<uint32_t>(control));
    // A declined or conflicting answer puts the old value back in the record and in the buttons;
    // an old value of 0 checks public again.
    if (answer == kConstraintDeclined || answer == kConstraintConflict) {
        *field = old;
        if (field == &s.UserKind)
            CheckRadioPair(r.dialog, IDC_USER_PUBLIC, IDC_USER_RECIPIENT, old == 0);
        else
            SetChecked(r.dialog, control, old != 0);
    }
    // Runs after either outcome so the status line and enabling match the record.
    ShowHintText(r.dialog, r.context, kHintId);
    EnableDependentControls(r);
}

INT_PTR Command(const IdentityRecords& r, int control, int code) {
    switch (control) {
    case IDC_USER_AUTHENTICATION:
    case IDC_DEPARTMENT_MANAGEMENT:
    case IDC_USER_PUBLIC:
    case IDC_USER_RECIPIENT:
        // Other notices from these controls are still reported as handled.
        if (code == BN_CLICKED)
            ChoiceClicked(r, control);
        return TRUE;
    case IDC_USER_NAME:
    case IDC_BOX_FILE:
        if (code == EN_UPDATE)
            CutEditToBytes(r.dialog, control,
                           control == IDC_USER_NAME ? kUserNameBytes : kBoxFileBytes);
        return TRUE;
    case IDC_SUBDLG_DEFAULT:
        DefaultClicked(r);
        return TRUE;
    case IDOK:
        OkClicked(r);
        return TRUE;
    case IDCANCEL:
        CancelSubDialog(r.dialog);
        return TRUE;
    case IDC_SUBDLG_HELP:
        // The topic comes from the dialog kind, not from kHelpPairs.
        ShowHelp(r.dialog, HELP_CONTEXT, r.kind->helpContext);
        return TRUE;
    }
    return FALSE;
}

void InitDialog(HWND dialog, LPARAM lParam, const IdentityDialog& kind) {
    DocSettings* settings = OpenSubDialog(dialog, lParam, kind.section, kind.templateId, kHintId);
    // Limits and restriction are set before the record check, so the edits are limited even when
    // the context has no record.
    for (const EditLimit& edit : kind.edits) {
        if (!edit.control)
            continue;
        SendDlgItemMessageW(dialog, edit.control, EM_LIMITTEXT, edit.chars, 0);
        RestrictEdit(dialog, edit.control);
    }
    if (!settings)
        return;
    // The context is read back after OpenSubDialog has stored it.
    IdentityRecords records{dialog, StoredPageContext(dialog), settings, &kind};
    ShowIdentityFields(records);
    EnableDependentControls(records);
}

INT_PTR IdentityDialogProc(const IdentityDialog& kind, HWND dialog, UINT message, WPARAM wParam,
                           LPARAM lParam) {
    // Help is checked before any other message, for every dialog kind.
    if (HandleDialogHelp(message, wParam, lParam, kHelpPairs))
        return TRUE;
    if (message == WM_INITDIALOG) {
        InitDialog(dialog, lParam, kind);
        // Returning 1 lets the dialog manager set the default focus.
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    PageContext* context = StoredPageContext(dialog);
    DocSettings* settings = GetDocSettings(context);
    // Commands run only when the context yields a record.
    if (!settings)
        return 0;
    return Command({dialog, context, settings, &kind}, LOWORD(wParam), HIWORD(wParam));
}

} // namespace

INT_PTR CALLBACK UserSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return IdentityDialogProc(kUserSettings, dialog, message, wParam, lParam);
}

INT_PTR CALLBACK SecuredJobDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return IdentityDialogProc(kSecuredJob, dialog, message, wParam, lParam);
}

INT_PTR CALLBACK StoreJobDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return IdentityDialogProc(kStoredJob, dialog, message, wParam, lParam);
}

INT_PTR RunJobSecurityDialog(HWND owner, const PageContext* context, int templateId) {
    // Any template other than the two below gets the stored job procedure.
    DLGPROC procedure = StoreJobDialogProc;
    if (templateId == IDD_QDIMG_USER_SETTINGS)
        procedure = UserSettingsDialogProc;
    else if (templateId == IDD_QDIMG_SECURED_JOB)
        procedure = SecuredJobDialogProc;
    return RunImageDialog(owner, context, templateId, procedure);
}
