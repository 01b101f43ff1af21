/*
 * Routes the Basics page's WM_COMMAND notices to change handlers and holds the read steps that
 * copy a control's value into the settings record, the driver's item and the public DEVMODE. Most
 * handlers keep the old field value, run the read step, then call CheckReadChange for the
 * constraint check. A refused change puts the old value back in both the record and the control,
 * inside a quiet write. The zoom and copies edits read live on EN_CHANGE, and on EN_KILLFOCUS they
 * correct their text and run a constraint pass.
 */
#include "basics_handlers.h"

#include "basics_lists.h"
#include "dialog_controls.h"

#include "constraints/constraint_engine.h"
#include "pages/driver_items.h"
#include "pages/ohp_interleave.h"
#include "pages/settings_classes.h"
#include "pages/status_line.h"
#include "preview/picture_panel.h"
#include "settings/paper_area.h"

#include <common/bounded_text.h>
#include <page_control_ids.h>

namespace {

// A field of the record that a list, check box or radio pair of the page shows.
struct FieldBinding {
    // get widens the field to int32_t and set narrows it back to the field's own type. show
    // redisplays a value and is called only inside a quiet write.
    int32_t (*get)(const DocSettings&);
    void (*set)(DocSettings&, int32_t);
    void (*show)(HWND, int32_t);
};

void ShowListValue(HWND page, int control, int32_t value) {
    SelectItemByData(page, control, value);
}

const FieldBinding kMediaType = {
    [](const DocSettings& s) -> int32_t { return s.PaperType; },
    [](DocSettings& s, int32_t v) { s.PaperType = static_cast<int16_t>(v); },
    [](HWND page, int32_t v) { ShowListValue(page, IDC_PAPER_TYPE, v); }};
const FieldBinding kInTray = {[](const DocSettings& s) -> int32_t { return s.InTray; },
                              [](DocSettings& s, int32_t v) { s.InTray = static_cast<int16_t>(v); },
                              [](HWND page, int32_t v) { ShowListValue(page, IDC_IN_TRAY, v); }};
const FieldBinding kOutTray = {
    [](const DocSettings& s) -> int32_t { return s.OutTray; },
    [](DocSettings& s, int32_t v) { s.OutTray = static_cast<uint8_t>(v); },
    [](HWND page, int32_t v) { ShowListValue(page, IDC_OUT_TRAY, v); }};
const FieldBinding kCollate = {
    [](const DocSettings& s) -> int32_t { return s.Collate; },
    [](DocSettings& s, int32_t v) { s.Collate = static_cast<uint8_t>(v); },
    [](HWND page, int32_t v) { SetChecked(page, IDC_COLLATE, v != 0); }};
const FieldBinding kOffset = {
    [](const DocSettings& s) -> int32_t { return s.JobOffset; },
    [](DocSettings& s, int32_t v) { s.JobOffset = static_cast<uint8_t>(v); },
    [](HWND page, int32_t v) { SetChecked(page, IDC_OFFSET, v != 0); }};
const FieldBinding kZoomMode = {
    [](const DocSettings& s) -> int32_t { return s.Zoom; },
    [](DocSettings& s, int32_t v) { s.Zoom = static_cast<uint8_t>(v); },
    [](HWND page, int32_t v) { CheckRadioPair(page, IDC_ZOOM_AUTO, IDC_ZOOM_MANUAL, v != 0); }};
const FieldBinding kOrientation = {
    [](const DocSettings& s) -> int32_t { return s.Orientation; },
    [](DocSettings& s, int32_t v) { s.Orientation = static_cast<uint8_t>(v); },
    [](HWND page, int32_t v) { ShowOrientation(page, static_cast<uint8_t>(v)); }};

// The check of a change whose new value the read step has put into the record: a refused
// change puts the old value back into the record and the control. Answers whether the value
// differs from the old one, after the check or, with `byRead`, as read.
bool CheckReadChange(const BasicsRecords& records, const FieldBinding& field, int checkedId,
                     int32_t old, bool byRead) {
    // `read` holds the value the read step stored before the check can restore the old one. With
    // byRead (trays, check boxes) a refused change still reports as changed if the read value
    // differed; other callers report what is left after the check.
    int32_t read = field.get(*records.settings);
    ControlChange change = BasicsChange(records.page, checkedId);
    if (!CheckControlChange(change)) {
        field.set(*records.settings, old);
        ++records.state->quietWrites;
        field.show(records.page, old);
        --records.state->quietWrites;
    }
    bool changed = byRead ? read != old : field.get(*records.settings) != old;
    FinishControlChange(change, changed);
    return changed;
}

// Converts at most `bytes` of the keyword from the ANSI code page into at most kNameChars - 1
// characters. A failed conversion returns 0, which leaves an empty string.
void WidenKeyword(const char* keyword, size_t bytes, WCHAR (&wide)[kNameChars]) {
    int length = static_cast<int>(BoundedLength(keyword, bytes));
    int written = MultiByteToWideChar(CP_ACP, 0, keyword, length, wide, kNameChars - 1);
    wide[written > 0 ? written : 0] = 0;
}

bool SelectedData(const BasicsRecords& records, int control, int32_t* value) {
    LRESULT data = 0;
    if (!SelectedItemData(records.page, control, &data))
        return false;
    *value = static_cast<int32_t>(data);
    return true;
}

// The layout fix-ups run after the read when the orientation moved, and again when the value left
// after the check still differs from the old one.
void OrientationChanged(const BasicsRecords& records, int control) {
    int32_t old = records.settings->Orientation;
    ReadOrientation(records);
    if (records.settings->Orientation != old)
        FixLayoutAfterOrientation(records);
    if (CheckReadChange(records, kOrientation, control, old, false))
        FixLayoutAfterOrientation(records);
    RedrawPage(records.page);
    RepaintControl(records.page, IDC_ORIENTATION_PICTURE);
}

// Media type is read by ReadMediaType and both trays by ReadTray. ListCommand passes byRead false
// for media type and true for the trays.
void ListChanged(const BasicsRecords& records, int control, const FieldBinding& field,
                 bool byRead) {
    int32_t old = field.get(*records.settings);
    if (control == IDC_PAPER_TYPE)
        ReadMediaType(records);
    else
        ReadTray(records, control);
    CheckReadChange(records, field, control, old, byRead);
    RedrawPage(records.page);
}

void CheckBoxChanged(const BasicsRecords& records, int control) {
    const FieldBinding& field = control == IDC_COLLATE ? kCollate : kOffset;
    int32_t old = field.get(*records.settings);
    ReadCheckBox(records, control);
    CheckReadChange(records, field, control, old, true);
    RedrawPage(records.page);
    RepaintControl(records.page, control == IDC_COLLATE ? IDC_COLLATE_PICTURE : IDC_OFFSET_PICTURE);
}

// The auto radio sets Zoom to 1 and manual sets it to 0. After the check, the edit is enabled only
// for manual zoom, and automatic zoom recomputes the number shown.
void ZoomModeChanged(const BasicsRecords& records) {
    int32_t old = records.settings->Zoom;
    records.settings->Zoom = IsChecked(records.page, IDC_ZOOM_AUTO) ? 1 : 0;
    CheckReadChange(records, kZoomMode, IDC_ZOOM_AUTO, old, false);
    EnableZoomEdit(records.page, records.settings->Zoom == 0);
    if (records.settings->Zoom)
        ShowAutomaticZoom(records);
    RedrawPage(records.page);
}

// Text that is not a number, or is outside GetZoomMin to GetZoomMax, leaves ZoomNum as it was. A
// refusal writes the old value back into the edit and spin with ShowQuietNumber, so the EN_CHANGE
// that follows is ignored.
void ZoomChanged(const BasicsRecords& records) {
    DocSettings& settings = *records.settings;
    int32_t old = settings.ZoomNum;
    int32_t zoom = 0;
    if (ReadEditNumber(records.page, IDC_ZOOM, false, &zoom) && zoom >= GetZoomMin() &&
        zoom <= GetZoomMax())
        settings.ZoomNum = static_cast<int16_t>(zoom);
    ControlChange change = BasicsChange(records.page, IDC_ZOOM);
    if (!CheckControlChange(change)) {
        settings.ZoomNum = static_cast<int16_t>(old);
        ShowQuietNumber(records, IDC_ZOOM, IDC_ZOOM_SPIN, old);
    }
    FinishControlChange(change, settings.ZoomNum != old);
    RedrawPage(records.page);
}

// ReadCopies runs only when the edit's number is within CopiesLimit, and it takes the value from
// the spin's position, not from the parsed text. No constraint check runs here; the page is marked
// changed only when Copies moved.
void CopiesChanged(const BasicsRecords& records) {
    uint16_t old = records.settings->Copies;
    int32_t copies = 0;
    if (ReadEditNumber(records.page, IDC_COPIES, true, &copies) && copies >= CopiesLimit.minimum &&
        copies <= CopiesLimit.maximum)
        ReadCopies(records);
    if (records.settings->Copies != old)
        MarkBasicsChanged(records.page);
    RedrawPage(records.page);
}

// EN_KILLFOCUS of the zoom or copies edit.
void NumberEditLeft(const BasicsRecords& records, int edit) {
    CorrectNumberEdit(records, edit, false);
    uint32_t answer = OnConstrainedControlChange(0, records.page, records.state->tooltip,
                                                 static_cast<uint32_t>(edit));
    if (answer == kConstraintDeclined) {
        FocusControl(records.page, edit);
        SetWindowLongPtrW(records.page, DWLP_MSGRESULT, 1);
    } else {
        ShowHintText(records.page, records.context, kBasicsPageId);
    }
}

BOOL EditCommand(const BasicsRecords& records, int control, int code) {
    if (code == EN_KILLFOCUS) {
        NumberEditLeft(records, control);
        return TRUE;
    }
    if (code != EN_CHANGE)
        return FALSE;
    // An EN_CHANGE raised by the page's own write is consumed without reading the edit.
    if (IsQuietWrite(records))
        return TRUE;
    if (control == IDC_ZOOM)
        ZoomChanged(records);
    else
        CopiesChanged(records);
    return TRUE;
}

BOOL ButtonCommand(const BasicsRecords& records, int control) {
    switch (control) {
    case IDC_PORTRAIT:
    case IDC_LANDSCAPE:
        OrientationChanged(records, control);
        return TRUE;
    case IDC_ZOOM_AUTO:
    case IDC_ZOOM_MANUAL:
        ZoomModeChanged(records);
        return TRUE;
    case IDC_COLLATE:
    case IDC_OFFSET:
        CheckBoxChanged(records, control);
        return TRUE;
    case IDC_USER_SETTINGS:
        UserSettingsClicked(records);
        return TRUE;
    case IDC_DEFAULT:
        BasicsDefault(records.page);
        return TRUE;
    }
    return FALSE;
}

BOOL ListCommand(const BasicsRecords& records, int control) {
    switch (control) {
    case IDC_PAPER_SIZE:
        PaperSizeChanged(records);
        return TRUE;
    case IDC_OUTPUT_SIZE:
        OutputSizeChanged(records);
        return TRUE;
    case IDC_PAPER_TYPE:
        ListChanged(records, control, kMediaType, false);
        return TRUE;
    case IDC_IN_TRAY:
        ListChanged(records, control, kInTray, true);
        return TRUE;
    case IDC_OUT_TRAY:
        ListChanged(records, control, kOutTray, true);
        return TRUE;
    case IDC_STORE_JOB:
        StoreJobMethodChanged(records);
        return TRUE;
    }
    return FALSE;
}

} // namespace

// The driver's orientation item gets the portrait or landscape option resource to match the
// checked radio.
void ReadOrientation(const BasicsRecords& records) {
    bool portrait = IsChecked(records.page, IDC_PORTRAIT);
    records.settings->Orientation = portrait ? kOrientationPortrait : kOrientationLandscape;
    WORD option = portrait ? kDriverPortraitOption : kDriverLandscapeOption;
    SelectDriverItemOption(records.context, DMPUB_ORIENTATION, MAKEINTRESOURCEW(option));
}

// With no selection nothing changes. An id with no table row still sets PaperType but updates
// neither the driver item nor dmMediaType.
void ReadMediaType(const BasicsRecords& records) {
    int32_t id = 0;
    if (!SelectedData(records, IDC_PAPER_TYPE, &id))
        return;
    records.settings->PaperType = static_cast<int16_t>(id);
    const OptionEntry* row = FindBasicsOptionRow(IDC_PAPER_TYPE, id);
    if (!row)
        return;
    WCHAR keyword[kNameChars];
    WidenKeyword(row->keyword, sizeof row->keyword, keyword);
    SelectDriverItemOption(records.context, DMPUB_MEDIATYPE, keyword);
    if (records.devmode)
        records.devmode->dmMediaType = static_cast<DWORD>(id);
}

// The output tray changes only the record. The input tray also selects the driver's default source
// by the row's name and writes dmDefaultSource, even when no row matches.
void ReadTray(const BasicsRecords& records, int control) {
    int32_t id = 0;
    if (!SelectedData(records, control, &id))
        return;
    if (control == IDC_OUT_TRAY) {
        records.settings->OutTray = static_cast<uint8_t>(id);
        return;
    }
    records.settings->InTray = static_cast<int16_t>(id);
    if (const OptionEntry* row = FindBasicsOptionRow(IDC_IN_TRAY, id))
        SelectDriverItemOption(records.context, DMPUB_DEFSOURCE, row->name);
    if (records.devmode)
        records.devmode->dmDefaultSource = static_cast<short>(id);
}

void ReadCopies(const BasicsRecords& records) {
    LRESULT position = SendDlgItemMessageW(records.page, IDC_COPIES_SPIN, UDM_GETPOS, 0, 0);
    // LOWORD keeps the low 16 bits of UDM_GETPOS's answer.
    records.settings->Copies = LOWORD(position);
    if (records.devmode)
        records.devmode->dmCopies = static_cast<short>(records.settings->Copies);
    FixOhpInterleave(records.page, records.context);
    SetDriverItemSel(records.context, DMPUB_COPIES_COLLATE, records.settings->Copies);
}

// Both check boxes rerun the OHP interleave step; only collate also updates the driver's
// copies-collate item.
void ReadCheckBox(const BasicsRecords& records, int control) {
    uint8_t checked = IsChecked(records.page, control) ? 1 : 0;
    if (control == IDC_OFFSET) {
        records.settings->JobOffset = checked;
        FixOhpInterleave(records.page, records.context);
        return;
    }
    records.settings->Collate = checked;
    FixOhpInterleave(records.page, records.context);
    SetDriverItemChecked(records.context, DMPUB_COPIES_COLLATE, checked);
}

void NumberEditRange(int edit, int32_t* minimum, int32_t* maximum) {
    if (edit == IDC_ZOOM) {
        *minimum = GetZoomMin();
        *maximum = GetZoomMax();
    } else {
        *minimum = CopiesLimit.minimum;
        *maximum = CopiesLimit.maximum;
    }
}

// In-range text returns without writing. For example, with a range of 1 to 999, text of 1500 is
// clamped and 999 is written. Text that is no number takes the default record's ZoomNum or Copies,
// which is then clamped; with no default record the edit is left as it is.
void CorrectNumberEdit(const BasicsRecords& records, int edit, bool quiet) {
    int32_t minimum, maximum;
    NumberEditRange(edit, &minimum, &maximum);
    int32_t value = 0;
    if (!ReadEditNumber(records.page, edit, true, &value)) {
        const DocSettings* defaults = GetDefaultDocSettings(records.context);
        if (!defaults)
            return;
        value = edit == IDC_ZOOM ? defaults->ZoomNum : defaults->Copies;
    } else if (value >= minimum && value <= maximum) {
        return;
    }
    value = value < minimum ? minimum : value > maximum ? maximum : value;
    if (quiet)
        ++records.state->quietWrites;
    SetDlgItemInt(records.page, edit, static_cast<UINT>(value), TRUE);
    if (quiet)
        --records.state->quietWrites;
}

// Writes the edit only when the computed zoom is positive and differs from the shown text, so an
// unchanged value raises no EN_CHANGE.
void ShowAutomaticZoom(const BasicsRecords& records) {
    int32_t zoom = ComputeAutoZoom(*records.settings);
    int32_t shown = 0;
    bool read = ReadEditNumber(records.page, IDC_ZOOM, false, &shown);
    if (zoom > 0 && (!read || shown != zoom))
        SetDlgItemInt(records.page, IDC_ZOOM, static_cast<UINT>(zoom), FALSE);
}

// The two number edits are routed by control first, because their notices are edit codes, not
// button or list codes. Without a settings record or page state the answer is FALSE.
BOOL BasicsCommand(HWND page, int control, int code) {
    BasicsRecords records;
    if (!ReachBasicsRecords(page, &records))
        return FALSE;
    if (control == IDC_ZOOM || control == IDC_COPIES)
        return EditCommand(records, control, code);
    if (code == BN_CLICKED)
        return ButtonCommand(records, control);
    if (code == CBN_SELCHANGE)
        return ListCommand(records, control);
    return FALSE;
}
