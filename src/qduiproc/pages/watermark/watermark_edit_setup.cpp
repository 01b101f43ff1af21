/*
 * Sets up the watermark edit dialog on WM_INITDIALOG and carries out its Default button. Init
 * copies the settings into the page's scratch copy, offers the record's colour among the custom
 * colours, and disables controls that the user's printer rights or the lists' room rule out. It
 * then shows the record in the preview and fills the controls. The order matters: ApplyRights runs
 * before ApplyRoom, so a new watermark's kind is chosen from the buttons both of them left
 * enabled. Default copies a look into the record and then refreshes the constraint pass, the
 * hints, the preview and the controls.
 */
#include "watermark_edit_setup.h"

#include "watermark_edit_choices.h"
#include "watermark_edit_numbers.h"
#include "watermark_edit_state.h"
#include "watermark_edit_texts.h"

#include "pages/page_frame.h"
#include "pages/status_line.h"
#include "preview/watermark/watermark_preview.h"
#include "settings/fixed_table.h"
#include "settings/watermark_tables.h"

#include <common/watermark_dialog_ids.h>

#include <algorithm>
#include <initializer_list>

namespace {

// Passed as EM_LIMITTEXT to both the name and the text edits, so typing stops at 30 characters.
constexpr int kNameLimit = 30;
// Keeps only the low three bytes, the red, green and blue of a COLORREF, so the high byte is
// ignored when comparing against the custom colours.
constexpr COLORREF kColourBits = 0x00FFFFFF;

// Zero-terminated: ApplyRights walks it until the 0 entry. It also goes into kFrame for the page
// frame's use.
constexpr int32_t kPermissionList[] = {IDC_WME_NAME,      IDC_WME_TEXT,     IDC_WME_FACE,
                                       IDC_WME_STYLE,     IDC_WME_COLOR,    IDC_WME_SIZE,
                                       IDC_WME_SIZE_SPIN, IDC_WME_ANGLE,    IDC_WME_ANGLE_SPIN,
                                       IDC_WME_FRAME,     IDC_WME_Y_SLIDER, IDC_WME_X_SLIDER,
                                       IDC_WME_X,         IDC_WME_X_SPIN,   IDC_WME_Y,
                                       IDC_WME_Y_SPIN,    IDC_WME_CENTER,   IDC_WME_SHARED,
                                       IDC_WME_PERSONAL,  IDC_WME_DEFAULT,  0};
constexpr PageFrame kFrame = {kWatermarkEditDialog, "Dlg_Watermark", true, kPermissionList};

void Disable(HWND dialog, int control) {
    EnableWindow(GetDlgItem(dialog, control), FALSE);
}

bool IsEnabled(HWND dialog, int control) {
    return IsWindowEnabled(GetDlgItem(dialog, control));
}

// The record's colour, when it is a chosen one the custom colours lack, becomes the first.
void OfferRecordColour(const WatermarkEditRecords& records) {
    // The masked value is also what gets written to slot 0, so a record colour whose high byte is
    // set is still matched when it is offered a second time.
    COLORREF colour = records.Record().Color & kColourBits;
    COLORREF* custom = records.work->CustomColors;
    if (std::find(custom, custom + kCustomColors, colour) == custom + kCustomColors)
        custom[0] = colour;
}

// A user who may not administer the printer cannot choose the shared list, and may only look
// at a shared watermark.
void ApplyRights(HWND dialog, const WatermarkEditRecords& records) {
    // An administrator keeps every control; the rest of this function applies only to other users.
    if (AdministersPagePrinter(records.context))
        return;
    Disable(dialog, IDC_WME_SHARED);
    // Only when editing a shared watermark does the dialog become read-only. A new one, or a
    // personal one, keeps its controls and only the shared choice is lost.
    if (!records.Editing() || records.Kind() != kWatermarkShared)
        return;
    // With every edit control and OK disabled, Cancel is the only way out, so focus is moved there
    // from whatever control had it.
    for (const int32_t* control = kPermissionList; *control; ++control)
        Disable(dialog, *control);
    Disable(dialog, IDOK);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
}

// A full list cannot take the watermark; a built-in one stays shared. A new watermark is
// personal unless only the shared list has room.
void ApplyRoom(HWND dialog, const WatermarkEditRecords& records) {
    // A full list is disabled even while its watermark is being edited. For an edit this does not
    // change the mode's kind.
    if (SharedWatermarkList(records.work).Full())
        Disable(dialog, IDC_WME_SHARED);
    if (PersonalWatermarkList(records.work).Full())
        Disable(dialog, IDC_WME_PERSONAL);
    uint32_t& mode = records.work->ModeBits;
    if (records.Editing()) {
        // A built-in watermark is one of the first BuiltInWatermarkCount() shared records, so it
        // cannot move to the personal list.
        if (records.Kind() == kWatermarkShared && records.EditedIndex() < BuiltInWatermarkCount())
            Disable(dialog, IDC_WME_PERSONAL);
        return;
    }
    // A new watermark starts from the defaults of FillNewWatermark, whatever the record held
    // before.
    FillNewWatermark(&records.Record());
    // This reads the enabled state left by ApplyRights and by the room checks above. Example: a
    // non-admin with a full personal list has both buttons disabled, so onlyShared is false and
    // the kind becomes personal.
    bool onlyShared = !IsEnabled(dialog, IDC_WME_PERSONAL) && IsEnabled(dialog, IDC_WME_SHARED);
    // Only the kind bits change; the editing flag and the index stay as they were.
    mode = (mode & ~kWatermarkKindBits) | (onlyShared ? kWatermarkShared : kWatermarkPersonal);
}

void ShowRecord(HWND dialog, const WatermarkEditRecords& records) {
    const WatermarkRecord& record = records.Record();
    // The name and the text go through a zeroed kNameChars buffer, so the text shown is terminated
    // even if the record's field fills all kNameChars.
    WCHAR text[kNameChars] = {};
    lstrcpynW(text, record.Name, kNameChars);
    SetDlgItemTextW(dialog, IDC_WME_NAME, text);
    lstrcpynW(text, record.Text, kNameChars);
    SetDlgItemTextW(dialog, IDC_WME_TEXT, text);
    ShowChoices(dialog, record);
    ShowNumbers(dialog, record);
    ShowSharing(dialog, records.Kind());
    // CB_GETCURSEL answers CB_ERR (negative) when the record's face matched no entry. A new
    // watermark then shows the first face, while an edited one keeps an empty choice.
    bool noFace = SendDlgItemMessageW(dialog, IDC_WME_FACE, CB_GETCURSEL, 0, 0) < 0;
    if (!records.Editing() && noFace)
        SendDlgItemMessageW(dialog, IDC_WME_FACE, CB_SETCURSEL, 0, 0);
}

// Copies the name, the text and the look fields that the Default button resets. The record's other
// fields are left as they are.
void CopyLook(WatermarkRecord& to, const WatermarkRecord& from) {
    lstrcpynW(to.Name, from.Name, kNameChars);
    lstrcpynW(to.Text, from.Text, kNameChars);
    lstrcpynW(to.FontFace, from.FontFace, kNameChars);
    to.Style = from.Style;
    to.PointSize = from.PointSize;
    to.Color = from.Color;
    to.Angle = from.Angle;
    to.PositionX = from.PositionX;
    to.PositionY = from.PositionY;
    to.Frame = from.Frame;
}

} // namespace

void WatermarkEditInitDialog(HWND dialog, LPARAM lParam) {
    // The hints and the constraint pass run before the records are checked, so they show even when
    // the function returns early below.
    PageContext* context = BeginPageInit(dialog, lParam, kFrame, &WatermarkEditTooltip());
    RunPageConstraintPass(dialog, WatermarkEditTooltip(), kWatermarkEditDialog);
    ShowHintText(dialog, context, kWatermarkEditDialog);
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    DocSettings* scratch = GetScratchSettings(context);
    // Without the settings, the work area or a scratch copy, the controls stay unfilled.
    if (!records || !scratch)
        return;
    *scratch = *records.settings;
    OfferRecordColour(records);
    ApplyRights(dialog, records);
    ApplyRoom(dialog, records);
    SetPreviewWatermark(records.work->Preview, records.Record());
    SendDlgItemMessageW(dialog, IDC_WME_NAME, EM_LIMITTEXT, kNameLimit, 0);
    SendDlgItemMessageW(dialog, IDC_WME_TEXT, EM_LIMITTEXT, kNameLimit, 0);
    // The count that FillWatermarkChoices answers decides whether double-byte text is stripped or
    // refused (see SetDoubleByteMode).
    SetDoubleByteMode(FillWatermarkChoices(dialog, records.Record()));
    SetUpNumbers(dialog);
    // Comes after the choice and number controls are set up, so their values can be shown.
    ShowRecord(dialog, records);
    EndPageInit(dialog, kFrame);
}

INT_PTR WatermarkEditDefault(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records)
        return 1;
    // Zero-initialised, so a built-in row or FillNewWatermark fills every field that CopyLook
    // reads.
    WatermarkRecord source{};
    // Same test as in ApplyRoom. Only a shared record whose index lies within the built-in table
    // has a built-in look to go back to.
    bool builtIn = records.Editing() && records.Kind() == kWatermarkShared &&
                   records.EditedIndex() < BuiltInWatermarkCount();
    if (builtIn)
        source = DefaultWatermarks.rows[records.EditedIndex()];
    else
        FillNewWatermark(&source);
    // The record is changed first, so the constraint pass, the hints, the preview and the controls
    // below all see the reset look.
    CopyLook(records.Record(), source);
    RunPageConstraintPass(dialog, WatermarkEditTooltip(), kWatermarkEditDialog);
    ShowHintText(dialog, records.context, kWatermarkEditDialog);
    ShowEditedWatermark(dialog, records);
    ShowRecord(dialog, records);
    SetFocus(GetDlgItem(dialog, IDC_WME_DEFAULT));
    return 1;
}
