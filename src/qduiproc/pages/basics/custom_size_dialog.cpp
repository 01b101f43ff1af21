/*
 * Runs the dialog that edits one of the record's two user paper sizes, the original or the output
 * one, in millimetres or inches. Each dimension has an edit, a spin and a range label. The record
 * stores tenths of a millimetre and hundredths of an inch side by side, plus the unit the person
 * works in. Typing reads the edit into the record unclamped, leaving a field makes its text in
 * range, and a unit switch rereads both sizes clamped. OK checks both sizes and the long-paper
 * width before closing. kModeSpinGuard keeps a spin step's own text change from moving the spin
 * again.
 */
#include "basics_dialogs.h"
#include "custom_size_units.h"
#include "dialog_controls.h"
#include "sub_dialog_steps.h"
#include "user_paper_fields.h"

#include "constraints/constraint_engine.h"
#include "pages/number_text.h"
#include "pages/settings_classes.h"
#include "pages/status_line.h"
#include "pages/sub_dialogs.h"

#include <common/basics_dialog_ids.h>
#include <common/picture_library_ids.h>

#include <cstdio>
#include <iterator>

namespace {

constexpr int kDialogId = IDD_QDIMG_CUSTOM_SIZE;
constexpr DWORD kHelpContext = 11200;
// Buffer length for edit texts and bound texts.
constexpr int kTextChars = 32;

// Maps each control to its help id; the {0, 0} pair ends the table.
constexpr HelpPair kHelpPairs[] = {{IDC_CUSTOM_WIDTH_LABEL, 1200},
                                   {IDC_CUSTOM_WIDTH, 1200},
                                   {IDC_CUSTOM_WIDTH_SPIN, 1200},
                                   {IDC_CUSTOM_WIDTH_RANGE, 1200},
                                   {IDC_CUSTOM_LENGTH_LABEL, 1210},
                                   {IDC_CUSTOM_LENGTH, 1210},
                                   {IDC_CUSTOM_LENGTH_SPIN, 1210},
                                   {IDC_CUSTOM_LENGTH_RANGE, 1210},
                                   {IDC_CUSTOM_UNIT_GROUP, 1220},
                                   {IDC_CUSTOM_MM, 1220},
                                   {IDC_CUSTOM_INCH, 1220},
                                   {IDC_SUBDLG_DEFAULT, 11100},
                                   {0, 0}};

// The width or the length: its edit, spin and range label.
struct Dimension {
    // Selects the width fields of the user sizes when true, the length fields otherwise.
    bool width;
    int edit;
    int spin;
    int range;
};
constexpr Dimension kWidth = {true, IDC_CUSTOM_WIDTH, IDC_CUSTOM_WIDTH_SPIN,
                              IDC_CUSTOM_WIDTH_RANGE};
constexpr Dimension kLength = {false, IDC_CUSTOM_LENGTH, IDC_CUSTOM_LENGTH_SPIN,
                               IDC_CUSTOM_LENGTH_RANGE};

// The dialog's records: the record and which of its two user sizes the dialog edits.
struct SizeRecords {
    HWND dialog;
    PageContext* context;
    DocSettings* settings;
    // May be null; the spin guard and the output choice are skipped without it.
    UiWorkArea* work;
    // True for the output paper's user sizes, false for the original paper's.
    bool output;

    // Load and Store go to the record each time, so every step sees what earlier steps stored.
    UserPaperFields Load() const { return LoadUserPaper(*settings, output); }
    void Store(const UserPaperFields& fields) const { StoreUserPaper(*settings, output, fields); }
};

// output is true only when a work area exists and has kModeEditsOutputSize. The call fails when no
// settings are reachable.
bool ReachSizeRecords(HWND dialog, SizeRecords* records) {
    PageContext* context = StoredPageContext(dialog);
    UiWorkArea* work = GetUiWorkArea(context);
    *records = {dialog, context, GetDocSettings(context), work,
                work && (work->ModeBits & kModeEditsOutputSize)};
    return records->settings != nullptr;
}

void StoreDimension(const SizeRecords& records, const Dimension& dim, int32_t tenths,
                    int32_t inch) {
    // Read, change one dimension's two values, write back, so the other dimension and the unit
    // stay intact.
    UserPaperFields fields = records.Load();
    (dim.width ? fields.width : fields.length) = static_cast<int16_t>(tenths);
    (dim.width ? fields.widthInch : fields.lengthInch) = static_cast<int16_t>(inch);
    records.Store(fields);
}

int32_t StoredTenths(const UserPaperFields& fields, const Dimension& dim) {
    return dim.width ? fields.width : fields.length;
}

int32_t StoredInch(const UserPaperFields& fields, const Dimension& dim) {
    return dim.width ? fields.widthInch : fields.lengthInch;
}

void FormatShown(int32_t value, bool inches, WCHAR (&text)[kTextChars]) {
    if (inches) {
        // Inches are shown as formatted hundredths. Other values become decimal text, widened
        // character by character; all kTextChars characters are copied, so the snprintf terminator
        // comes too.
        FormatHundredths(value, text, kTextChars);
        return;
    }
    char narrow[kTextChars];
    std::snprintf(narrow, sizeof narrow, "%d", value);
    for (int i = 0; i < kTextChars; ++i)
        text[i] = static_cast<WCHAR>(narrow[i]);
}

// Reads the edit into the record in the record's unit; with clamping a value out of range
// becomes the nearer bound, without it nothing is stored. FALSE when nothing was stored.
bool ReadSize(const SizeRecords& records, const Dimension& dim, bool clamp) {
    WCHAR text[kTextChars];
    // An empty edit stores nothing.
    if (GetDlgItemTextW(records.dialog, dim.edit, text, kTextChars) == 0)
        return false;
    SizeRange limits = UserPaperLimits(dim.width);
    // The unit comes from the record, not from the radios, so OkClicked stores the radio's unit
    // before reading.
    if (records.Load().unit) {
        SizeRange range = ShownRange(limits, true);
        int32_t inch = ParseHundredths(text);
        if ((inch < range.minimum || inch > range.maximum) && !clamp)
            return false;
        inch = Clamp(inch, range);
        StoreDimension(records, dim, TenthsFromInch(inch), inch);
        return true;
    }
    int32_t millimetres = 0;
    ReadEditNumber(records.dialog, dim.edit, true, &millimetres);
    // Millimetres become tenths before the limit check: 210 becomes 2100.
    int32_t tenths = millimetres * 10;
    if ((tenths < limits.minimum || tenths > limits.maximum) && !clamp)
        return false;
    tenths = Clamp(tenths, limits);
    StoreDimension(records, dim, tenths, TenthMmToHundredthInch(tenths));
    return true;
}

void ShowSize(const SizeRecords& records, const Dimension& dim) {
    UserPaperFields fields = records.Load();
    // Inches are shown as stored, millimetres as whole millimetres of the stored tenths. The same
    // number positions the spin.
    int32_t value =
        fields.unit ? StoredInch(fields, dim) : TenthMmToWholeMm(StoredTenths(fields, dim));
    WCHAR text[kTextChars];
    FormatShown(value, fields.unit != 0, text);
    SetDlgItemTextW(records.dialog, dim.edit, text);
    SendDlgItemMessageW(records.dialog, dim.spin, UDM_SETPOS32, 0, value);
}

void ShowBothSizes(const SizeRecords& records) {
    ShowSize(records, kWidth);
    ShowSize(records, kLength);
}

void SetLimitsAndLabel(HWND dialog, const Dimension& dim, bool inches) {
    SizeRange range = ShownRange(UserPaperLimits(dim.width), inches);
    WCHAR low[kTextChars], high[kTextChars];
    FormatShown(range.minimum, inches, low);
    FormatShown(range.maximum, inches, high);
    // The edit takes as many characters as the longer bound text: bounds "90" and "1200" allow 4.
    int limit = lstrlenW(low) > lstrlenW(high) ? lstrlenW(low) : lstrlenW(high);
    SendDlgItemMessageW(dialog, dim.edit, EM_LIMITTEXT, limit, 0);
    SendDlgItemMessageW(dialog, dim.spin, UDM_SETRANGE32, range.minimum, range.maximum);
    WCHAR label[3 * kTextChars];
    // The label reads, for example, "mm [90_1200]".
    lstrcpyW(label, inches ? u"inch [" : u"mm [");
    lstrcatW(label, low);
    lstrcatW(label, u"_");
    lstrcatW(label, high);
    lstrcatW(label, u"]");
    SetDlgItemTextW(dialog, dim.range, label);
}

void ShowUnit(const SizeRecords& records) {
    bool inches = records.Load().unit != 0;
    SetLimitsAndLabel(records.dialog, kWidth, inches);
    SetLimitsAndLabel(records.dialog, kLength, inches);
    // The mm radio is checked when the unit is 0.
    CheckRadioPair(records.dialog, IDC_CUSTOM_MM, IDC_CUSTOM_INCH, !inches);
}

const Dimension& DimensionOf(int control) {
    // Every control other than the width edit and spin counts as the length.
    return control == IDC_CUSTOM_WIDTH || control == IDC_CUSTOM_WIDTH_SPIN ? kWidth : kLength;
}

void EditChanged(const SizeRecords& records, const Dimension& dim) {
    WCHAR text[kTextChars];
    GetDlgItemTextW(records.dialog, dim.edit, text, kTextChars);
    bool millimetres = IsChecked(records.dialog, IDC_CUSTOM_MM);
    // Rounds ParseTenths' result to the nearest tenth: 2104 gives 210, 2105 gives 211.
    int32_t value = millimetres ? (ParseTenths(text) + 5) / 10 : ParseHundredths(text);
    // A set guard means SpinStep wrote this text. The guard is cleared once and the spin left
    // alone.
    if (records.work && (records.work->ModeBits & kModeSpinGuard))
        records.work->ModeBits &= ~kModeSpinGuard;
    else
        SendDlgItemMessageW(records.dialog, dim.spin, UDM_SETPOS32, 0, value);
    // Unclamped, so while typing an out-of-range value leaves the record unchanged.
    ReadSize(records, dim, false);
}

// The text a field keeps when it is left: its own value when in range, the default record's
// when empty, else the nearer limit.
void EditLeft(const SizeRecords& records, const Dimension& dim) {
    WCHAR text[kTextChars];
    bool empty = GetDlgItemTextW(records.dialog, dim.edit, text, kTextChars) == 0;
    bool inches = IsChecked(records.dialog, IDC_CUSTOM_INCH);
    SizeRange limits = UserPaperLimits(dim.width);
    SizeRange range = ShownRange(limits, inches);
    int32_t value = 0;
    // An empty field takes the default record's size in the shown unit. Without default settings
    // the text stays empty.
    if (empty) {
        const DocSettings* defaults = GetDefaultDocSettings(records.context);
        if (!defaults)
            return;
        UserPaperFields fields = LoadUserPaper(*defaults, records.output);
        value = inches ? StoredInch(fields, dim) : TenthMmToWholeMm(StoredTenths(fields, dim));
    } else if (inches) {
        value = Clamp(ParseHundredths(text), range);
    } else {
        ReadEditNumber(records.dialog, dim.edit, true, &value);
        // An in-range millimetre value keeps its text as typed.
        if (value * 10 >= limits.minimum && value * 10 <= limits.maximum)
            return;
        // With a minimum of 1000 tenths, a typed 50 (500 tenths) shows the shown range's minimum.
        value = value * 10 < limits.minimum ? range.minimum : range.maximum;
    }
    WCHAR shown[kTextChars];
    FormatShown(value, inches, shown);
    SetDlgItemTextW(records.dialog, dim.edit, shown);
}

void UnitClicked(const SizeRecords& records, int control) {
    // Both sizes are read, clamped, while the record still holds the old unit.
    ReadSize(records, kWidth, true);
    ReadSize(records, kLength, true);
    UserPaperFields fields = records.Load();
    uint8_t old = fields.unit;
    fields.unit = IsChecked(records.dialog, IDC_CUSTOM_MM) ? 0 : 1;
    records.Store(fields);
    uint32_t answer =
        OnConstrainedControlChange(0, records.dialog, nullptr, static_cast<uint32_t>(control));
    // A declined or conflicting constraint answer puts the old unit back.
    if (answer == kConstraintDeclined || answer == kConstraintConflict) {
        fields.unit = old;
        records.Store(fields);
    }
    ShowHintText(records.dialog, records.context, kDialogId);
    ShowUnit(records);
    // Shown in the new unit, reread clamped so the record matches what is shown, then shown again.
    ShowBothSizes(records);
    ReadSize(records, kWidth, true);
    ReadSize(records, kLength, true);
    ShowBothSizes(records);
}

void DefaultClicked(const SizeRecords& records) {
    const DocSettings* defaults = GetDefaultDocSettings(records.context);
    if (!defaults)
        return;
    UserPaperFields fields = records.Load();
    UserPaperFields taken = LoadUserPaper(*defaults, records.output);
    // Only width and length come from the defaults. The inch values are computed from their
    // tenths, and the current unit stays.
    fields.width = taken.width;
    fields.length = taken.length;
    fields.widthInch = static_cast<int16_t>(TenthMmToHundredthInch(taken.width));
    fields.lengthInch = static_cast<int16_t>(TenthMmToHundredthInch(taken.length));
    records.Store(fields);
    // The dialog id goes in the high word of the control argument.
    OnConstrainedControlChange(0, records.dialog, nullptr, static_cast<uint32_t>(kDialogId) << 16);
    ShowHintText(records.dialog, records.context, kDialogId);
    ShowBothSizes(records);
}

// A long paper takes only widths of the long-paper range: a width outside it is corrected
// and shown, and the dialog stays open for the person to confirm it.
bool ConfirmLongPaper(const SizeRecords& records) {
    UserPaperFields fields = records.Load();
    // A paper shorter than the long-paper minimum length needs no width check.
    if (fields.length < GetLongPaperLengthMin())
        return true;
    SizeRange widths = {GetLongPaperWidthMin(), GetLongPaperWidthMax()};
    if (fields.width >= widths.minimum && fields.width <= widths.maximum)
        return true;
    // With a long-paper width range of 2000 to 3000, a width of 1500 becomes 2000, with its inch
    // value computed from the clamped width.
    StoreDimension(records, kWidth, Clamp(fields.width, widths),
                   TenthMmToHundredthInch(Clamp(fields.width, widths)));
    ShowSize(records, kWidth);
    FocusControl(records.dialog, IDC_CUSTOM_WIDTH);
    return false;
}

void OkClicked(const SizeRecords& records) {
    // Both texts are made in range, or filled from the defaults, before the record is read.
    EditLeft(records, kWidth);
    EditLeft(records, kLength);
    UserPaperFields fields = records.Load();
    fields.unit = IsChecked(records.dialog, IDC_CUSTOM_MM) ? 0 : 1;
    records.Store(fields);
    // A size that fails to read focuses its field and keeps the dialog open.
    if (!ReadSize(records, kWidth, false)) {
        FocusControl(records.dialog, IDC_CUSTOM_WIDTH);
        return;
    }
    if (!ReadSize(records, kLength, false)) {
        FocusControl(records.dialog, IDC_CUSTOM_LENGTH);
        return;
    }
    if (ConfirmLongPaper(records))
        EndSubDialog(records.dialog, IDOK);
}

void InitDialog(HWND dialog, LPARAM lParam) {
    // When OpenSubDialog fails, nothing else is set up.
    if (!OpenSubDialog(dialog, lParam, "Dlg_UserPaper", kDialogId, kDialogId))
        return;
    SizeRecords records;
    ReachSizeRecords(dialog, &records);
    // The guard is cleared so the first EN_CHANGE positions the spin.
    if (records.work)
        records.work->ModeBits &= ~kModeSpinGuard;
    for (const Dimension* dim : {&kWidth, &kLength}) {
        // Each spin is tied to its edit and counts in base 10.
        SendDlgItemMessageW(dialog, dim->spin, UDM_SETBUDDY,
                            reinterpret_cast<WPARAM>(GetDlgItem(dialog, dim->edit)), 0);
        SendDlgItemMessageW(dialog, dim->spin, UDM_SETBASE, 10, 0);
    }
    ShowUnit(records);
    ShowBothSizes(records);
}

INT_PTR SpinStep(const SizeRecords& records, const NMUPDOWN* step) {
    const Dimension& dim = DimensionOf(static_cast<int>(step->hdr.idFrom));
    int lowest = 0, highest = 0;
    SendDlgItemMessageW(records.dialog, dim.spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest),
                        reinterpret_cast<LPARAM>(&highest));
    // The new position is computed here, clamped to the spin's range: with 90 to 1200, position
    // 1200 and delta 1 give 1200.
    int32_t value = Clamp(step->iPos + step->iDelta, {lowest, highest});
    // Set before the text write, so the EN_CHANGE it causes leaves the spin alone.
    if (records.work)
        records.work->ModeBits |= kModeSpinGuard;
    SendDlgItemMessageW(records.dialog, dim.spin, UDM_SETPOS32, 0, value);
    WCHAR text[kTextChars];
    FormatShown(value, IsChecked(records.dialog, IDC_CUSTOM_INCH), text);
    SetDlgItemTextW(records.dialog, dim.edit, text);
    // A nonzero result for UDN_DELTAPOS stops the control applying its own change.
    SetWindowLongPtrW(records.dialog, DWLP_MSGRESULT, 1);
    return TRUE;
}

INT_PTR Command(const SizeRecords& records, int control, int code) {
    switch (control) {
    case IDC_CUSTOM_WIDTH:
    case IDC_CUSTOM_LENGTH:
        // Other notifications from the edits are ignored but still reported as handled.
        if (code == EN_CHANGE)
            EditChanged(records, DimensionOf(control));
        else if (code == EN_KILLFOCUS)
            EditLeft(records, DimensionOf(control));
        return TRUE;
    case IDC_CUSTOM_MM:
    case IDC_CUSTOM_INCH:
        if (code == BN_CLICKED)
            UnitClicked(records, control);
        return TRUE;
    case IDC_SUBDLG_DEFAULT:
        DefaultClicked(records);
        return TRUE;
    case IDOK:
        OkClicked(records);
        return TRUE;
    case IDCANCEL:
        CancelSubDialog(records.dialog);
        return TRUE;
    case IDC_SUBDLG_HELP:
        ShowHelp(records.dialog, HELP_CONTEXT, kHelpContext);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR CALLBACK CustomSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Help messages are answered before anything else.
    if (HandleDialogHelp(message, wParam, lParam, kHelpPairs))
        return TRUE;
    if (message == WM_INITDIALOG) {
        // Handled before ReachSizeRecords, which later messages need.
        InitDialog(dialog, lParam);
        return 0;
    }
    SizeRecords records;
    // Until settings are reachable, every message returns 0.
    if (!ReachSizeRecords(dialog, &records))
        return 0;
    if (message == WM_COMMAND)
        return Command(records, LOWORD(wParam), HIWORD(wParam));
    if (message == WM_NOTIFY) {
        auto* notice = reinterpret_cast<const NMHDR*>(lParam);
        if (notice->code == static_cast<UINT>(UDN_DELTAPOS))
            return SpinStep(records, reinterpret_cast<const NMUPDOWN*>(lParam));
    }
    return 0;
}

INT_PTR RunCustomSizeDialog(HWND owner, const PageContext* context) {
    // Callers compare the result with IDOK.
    return RunImageDialog(owner, context, kDialogId, CustomSizeDialogProc);
}
