/*
 * Carries out the Watermark page's list buttons. Add and Edit set the work area's mode bits, then
 * run the edit dialog on the settings' WatermarkRecord. After OK they store that record into the
 * shared or personal list the dialog chose, save the list, rebuild the list box and select the
 * record's row. Delete removes the selected record and falls back to row 0 with a new watermark.
 * Default restores the default row and options and the built-in shared records. Each button ends
 * by showing the chosen watermark.
 */
#include "watermark_list_actions.h"

#include "watermark_edit_dialog.h"
#include "watermark_list_box.h"
#include "watermark_page_steps.h"

#include "pages/general_messages.h"
#include "pages/status_line.h"
#include "settings/watermark_tables.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kDeleteQuestion = 1;
constexpr int kWatermarkNameLabel = 19;

bool ConfirmDelete(HWND page, const WatermarkRecord& record) {
    WCHAR name[kNameChars] = {};
    lstrcpynW(name, record.Name, kNameChars);
    return ConfirmNamedDelete(page, kDeleteQuestion, kWatermarkNameLabel, name, MB_DEFBUTTON2);
}

// After a change that touched the settings: the constraint pass, the status line and the
// sheet's notice.
void SettingsChanged(HWND page, const WatermarkPageRecords& records) {
    // Runs the constraint pass, then the hint text, then marks the page changed, so the sheet is
    // told only after the constraints have run.
    RunPageConstraintPass(page, WatermarkPageTooltip(), IDD_WATERMARK);
    ShowHintText(page, records.context, IDD_WATERMARK);
    MarkPageChanged(page, true);
}

// The Default record's watermark and options, where they differ; whether any did.
bool TakeDefaultWatermark(DocSettings& settings, const DocSettings& defaults) {
    bool copied = false;
    // The record is copied together with its row, so the row and the record cannot disagree. When
    // the rows already match, the record is left as it is.
    if (settings.Watermark != defaults.Watermark) {
        settings.Watermark = defaults.Watermark;
        settings.WatermarkRecord = defaults.WatermarkRecord;
        copied = true;
    }
    // Member pointers let one loop compare and copy each of the three options.
    for (auto field :
         {&DocSettings::WM_FirstPage, &DocSettings::WM_Transparent, &DocSettings::WM_Repeat}) {
        if (settings.*field != defaults.*field) {
            settings.*field = defaults.*field;
            copied = true;
        }
    }
    return copied;
}

// The built-in watermarks over the first shared records, the list written back.
void RestoreBuiltInWatermarks(const WatermarkPageRecords& records) {
    WatermarkList shared = SharedWatermarkList(records.work);
    // Capped by the list's room, so built-ins that do not fit are left out.
    uint32_t builtIns = std::min(BuiltInWatermarkCount(), shared.room);
    if (!shared.records)
        return;
    // A shorter list is first grown to hold the built-ins. Example: count 1 with 3 built-ins gives
    // count 3, and the loop below then overwrites records 0 to 2. Records past the built-ins keep
    // their values.
    if (shared.Count() < builtIns)
        shared.SetCount(builtIns);
    for (uint32_t i = 0; i < builtIns; ++i)
        shared.records[i] = DefaultWatermarks.rows[i];
    SaveWatermarkList(shared, records.context);
}

// The list row of record `index` of a list.
int RowOf(const WatermarkPageRecords& records, uint32_t kind, uint32_t index) {
    uint32_t before = kind == kWatermarkShared ? 0 : SharedWatermarkList(records.work).Count();
    // Row 0 is "<None>", and personal rows follow every shared one. Example: with 3 shared
    // records, personal index 1 is row 1 + 3 + 1 = 5.
    return static_cast<int>(1 + before + index);
}

// The lists rebuilt with the edited record chosen at its row.
void ShowEditedRow(HWND page, const WatermarkPageRecords& records, int row) {
    FillWatermarkList(page, records.context);
    // Set after the list is rebuilt, so SelectWatermarkRow checks the row against the new row
    // count.
    records.settings->Watermark = static_cast<uint16_t>(row);
    SelectWatermarkRow(page, records.settings);
    UpdateWatermarkButtons(page, records);
    MarkPageChanged(page, true);
}

// Record `index` of list `kind` takes the settings' record: in place while the kind stays,
// else it moves to the end of the other list, unless that list is full. Answers its row.
int StoreEditedRecord(const WatermarkPageRecords& records, uint32_t kind, uint32_t index,
                      uint32_t newKind) {
    const WatermarkRecord& edited = records.settings->WatermarkRecord;
    WatermarkList from = WatermarkListOf(records.work, kind);
    WatermarkList to = WatermarkListOf(records.work, newKind);
    // A full target list keeps the record in its old list, in place, even though another list was
    // chosen.
    if (newKind == kind || to.Full()) {
        from.records[index] = edited;
        return RowOf(records, kind, index);
    }
    RemoveWatermark(from, index);
    AppendWatermark(to, edited);
    // RowOf runs after the removal, so a move from shared to personal counts the shared list
    // without the removed record.
    return RowOf(records, newKind, to.Count() - 1);
}

uint32_t ChosenKind(const UiWorkArea* work) {
    return work->ModeBits & kWatermarkKindBits;
}

} // namespace

INT_PTR AddWatermark(HWND page) {
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    if (!records)
        return 1;
    // Clearing the editing flag and the kind tells the edit dialog this is a new watermark. Its
    // ApplyRoom then picks the kind.
    records.work->ModeBits &= ~(kWatermarkEditing | kWatermarkKindBits);
    if (RunWatermarkEditDialog(page, records.context) == IDOK) {
        uint32_t kind = ChosenKind(records.work);
        WatermarkList list = WatermarkListOf(records.work, kind);
        // A kind other than the two lists, or a full list, leaves the lists unchanged and unsaved.
        if ((kind == kWatermarkShared || kind == kWatermarkPersonal) &&
            AppendWatermark(list, records.settings->WatermarkRecord)) {
            SaveWatermarkList(list, records.context);
            ShowEditedRow(page, records, RowOf(records, kind, list.Count() - 1));
        }
    }
    // Runs on Cancel as well as on OK.
    ShowChosenWatermark(page, records);
    return 1;
}

INT_PTR EditWatermark(HWND page) {
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    int row = SelectedWatermarkRow(page);
    if (!records || row < 0)
        return 0;
    WatermarkRow edited = WatermarkRowAt(page, row);
    if (!WatermarkRowRecord(records.work, edited))
        return 0;
    // Keeps the mode bits below kWatermarkEditing, sets the editing flag, and puts in the row's
    // kind and its index shifted by kWatermarkIndexShift. The edit dialog reads these back through
    // Kind, Editing and EditedIndex.
    records.work->ModeBits = (records.work->ModeBits & (kWatermarkEditing - 1)) |
                             kWatermarkEditing | edited.kind |
                             (edited.index << kWatermarkIndexShift);
    if (RunWatermarkEditDialog(page, records.context) == IDOK) {
        uint32_t kind = ChosenKind(records.work);
        // If the dialog left no kind, the record stays in its own list.
        if (kind != kWatermarkShared && kind != kWatermarkPersonal)
            kind = edited.kind;
        int newRow = StoreEditedRecord(records, edited.kind, edited.index, kind);
        // Both lists are saved, because a move changes the list it left as well as the list it
        // joined.
        SaveWatermarkList(SharedWatermarkList(records.work), records.context);
        SaveWatermarkList(PersonalWatermarkList(records.work), records.context);
        ShowEditedRow(page, records, newRow);
    }
    ShowChosenWatermark(page, records);
    return 1;
}

INT_PTR DeleteWatermark(HWND page) {
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    int row = SelectedWatermarkRow(page);
    if (!records || row < 0)
        return 1;
    WatermarkRow doomed = WatermarkRowAt(page, row);
    // The row is resolved to its record before the user is asked, so a row with no record is not
    // offered for deletion.
    const WatermarkRecord* record = WatermarkRowRecord(records.work, doomed);
    if (!record || !ConfirmDelete(page, *record))
        return 1;
    WatermarkList list = WatermarkListOf(records.work, doomed.kind);
    RemoveWatermark(list, doomed.index);
    SaveWatermarkList(list, records.context);
    FillWatermarkList(page, records.context);
    // The selection falls back to "<None>", and the settings' record becomes a new watermark.
    records.settings->Watermark = 0;
    SelectWatermarkRow(page, records.settings);
    FillNewWatermark(&records.settings->WatermarkRecord);
    UpdateWatermarkButtons(page, records);
    SettingsChanged(page, records);
    ShowChosenWatermark(page, records);
    SetFocus(GetDlgItem(page, IDC_WATERMARK_LIST));
    return 1;
}

INT_PTR WatermarkDefault(HWND page) {
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    const DocSettings* defaults = GetDefaultDocSettings(records.context);
    if (!records || !defaults)
        return 1;
    // The built-ins are restored, saved and shown whether or not the settings changed. Only a
    // change to the settings runs the constraint pass and marks the page.
    bool copied = TakeDefaultWatermark(*records.settings, *defaults);
    RestoreBuiltInWatermarks(records);
    FillWatermarkList(page, records.context);
    SelectWatermarkRow(page, records.settings);
    ShowWatermarkOptions(page, *records.settings);
    UpdateWatermarkButtons(page, records);
    if (copied)
        SettingsChanged(page, records);
    ShowChosenWatermark(page, records);
    SetFocus(GetDlgItem(page, IDC_DEFAULT));
    return 1;
}
