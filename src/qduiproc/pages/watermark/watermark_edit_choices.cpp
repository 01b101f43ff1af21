/*
 * Fills and drives the watermark edit dialog's face, style, colour and frame lists and the
 * shared/personal radios, keeping the dialog's record and preview in step with each selection.
 * Each style, colour and frame row's item data is the value stored, while a face row's index is an
 * index into WatermarkFontTable. A colour row whose item data has any bit above the low 24 set is
 * the custom row: choosing it opens the colour chooser, and its item data is rewritten to hold the
 * colour it now stands for. Each change handler keeps the old value and hands CheckWatermarkEdit a
 * lambda that puts that value and its selection back.
 */
#include "watermark_edit_choices.h"

#include "watermark_edit_texts.h"

#include "preview/watermark/watermark_preview.h"
#include "settings/option_tables.h"
#include "settings/watermark_tables.h"

#include <commdlg.h>
#include <common/watermark_dialog_ids.h>

#include <cstring>

namespace {

// The low 24 bits hold the colour; any bit above them marks a custom-row value, and kChosenColour
// is the mark this file puts on colours it creates.
constexpr COLORREF kColourBits = 0x00FFFFFF;
constexpr COLORREF kChosenColour = 0xFF000000;

bool IsCustomRow(LRESULT data) {
    return (static_cast<COLORREF>(data) & ~kColourBits) != 0;
}

// The custom row's id for a colour: the colour itself when it is a chosen one, else the colour
// in the chosen form, so that the row stays the custom row.
COLORREF CustomRowId(COLORREF colour) {
    // Example: 0x0000FF00 becomes 0xFF00FF00, while 0x0100FF00 is kept as it is, since it already
    // carries a mark.
    return IsCustomRow(colour) ? colour : kChosenColour | colour;
}

// The colour the selected row stores. The custom row that shows the record's own colour leaves
// the record's value as it is, so that a colour of no preset row keeps its stored form.
COLORREF ColourOfRow(LRESULT data, COLORREF current) {
    auto colour = static_cast<COLORREF>(data);
    // Only the low 24 bits are compared, so a record colour 0x0200FF00 with a custom row holding
    // 0xFF00FF00 stays 0x0200FF00.
    bool shown = IsCustomRow(data) && (colour & kColourBits) == (current & kColourBits);
    return shown ? current : colour;
}

LRESULT Message(HWND dialog, int control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageW(dialog, control, message, wParam, lParam);
}

int Selection(HWND dialog, int control) {
    return static_cast<int>(Message(dialog, control, CB_GETCURSEL));
}

LRESULT SelectedData(HWND dialog, int control) {
    return Message(dialog, control, CB_GETITEMDATA,
                   static_cast<WPARAM>(Selection(dialog, control)));
}

// A missing table leaves the list empty; each row's id becomes its item data, which StoreStyle,
// StoreColor and StoreFrame store directly.
void FillOptions(HWND dialog, int control, const char* section) {
    const NamedOptionRows* table = FindNamedOptionTable(section);
    if (!table)
        return;
    for (size_t i = 0; i < table->Count(); ++i) {
        const OptionEntry& row = table->rows[i];
        auto at = Message(dialog, control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.name));
        Message(dialog, control, CB_SETITEMDATA, static_cast<WPARAM>(at), row.id);
    }
}

// Item data is compared as a 32-bit id; with no match the list shows no selection at all.
void SelectById(HWND dialog, int control, int32_t id) {
    auto rows = Message(dialog, control, CB_GETCOUNT);
    for (LRESULT row = 0; row < rows; ++row) {
        if (static_cast<int32_t>(Message(dialog, control, CB_GETITEMDATA, row)) == id) {
            Message(dialog, control, CB_SETCURSEL, static_cast<WPARAM>(row));
            return;
        }
    }
    Message(dialog, control, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// Combo row i is taken as WatermarkFontTable row i, the order FillWatermarkChoices adds them in;
// the match is exact and case-sensitive.
void SelectFace(HWND dialog, const WCHAR* face) {
    auto rows = static_cast<int>(Message(dialog, IDC_WME_FACE, CB_GETCOUNT));
    for (int row = 0; row < rows; ++row) {
        if (lstrcmpW(WatermarkFontTable.rows[row].face, face) == 0) {
            Message(dialog, IDC_WME_FACE, CB_SETCURSEL, static_cast<WPARAM>(row));
            return;
        }
    }
    Message(dialog, IDC_WME_FACE, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// The colour chooser, started at the record's colour with the sheet's custom colours; false
// when it was cancelled, else the colour picked in the chosen form.
bool ChooseCustomColour(HWND dialog, const WatermarkEditRecords& records, COLORREF* picked) {
    COLORREF custom[kCustomColors];
    // The chooser works on a local copy of the custom colours, which is copied back even when it
    // is cancelled, so colours edited in the chooser are kept either way.
    std::memcpy(custom, records.work->CustomColors, sizeof custom);
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = dialog;
    // The mark bits are dropped because the chooser takes a plain RGB value.
    chooser.rgbResult = records.Record().Color & kColourBits;
    chooser.lpCustColors = custom;
    chooser.Flags = CC_RGBINIT;
    BOOL chosen = ChooseColorW(&chooser);
    std::memcpy(records.work->CustomColors, custom, sizeof custom);
    *picked = kChosenColour | (chooser.rgbResult & kColourBits);
    return chosen;
}

// The colour into the record and the preview.
void ShowColour(HWND dialog, const WatermarkEditRecords& records, COLORREF colour) {
    // Record first, then preview and repaint, so the preview paints the value that was stored.
    records.Record().Color = colour;
    SetPreviewColor(records.work->Preview, colour);
    RepaintEditPreview(dialog);
}

// The custom row: the colour picked becomes the row's id and the record's colour, in the
// chosen form even when a preset row has the same colour; a cancelled chooser selects the
// record's colour again.
void PickCustomColour(HWND dialog, const WatermarkEditRecords& records) {
    COLORREF picked = 0;
    // On cancel the list goes back to the record's colour, which may itself sit in the custom row,
    // and StoreColor stores that selection again.
    if (!ChooseCustomColour(dialog, records, &picked)) {
        SelectColorRow(dialog, records.Record().Color);
        StoreColor(dialog);
        return;
    }
    // The selected custom row's item data becomes the picked colour, so later SelectColorRow and
    // StoreColor calls find it by exact value.
    Message(dialog, IDC_WME_COLOR, CB_SETITEMDATA,
            static_cast<WPARAM>(Selection(dialog, IDC_WME_COLOR)), static_cast<LPARAM>(picked));
    ShowColour(dialog, records, picked);
}

void FontChanged(HWND dialog, const WatermarkEditRecords& records) {
    WatermarkRecord& record = records.Record();
    // The face before the change, for the lambda to put back.
    WCHAR kept[kNameChars] = {};
    lstrcpynW(kept, record.FontFace, kNameChars);
    StoreWatermarkFont(dialog);
    CheckWatermarkEdit(dialog, IDC_WME_FACE, [&] {
        lstrcpynW(record.FontFace, kept, kNameChars);
        SelectFace(dialog, kept);
    });
}

void ColorChanged(HWND dialog, const WatermarkEditRecords& records) {
    WatermarkRecord& record = records.Record();
    COLORREF kept = record.Color;
    // The custom row opens the chooser; a preset row is stored directly.
    if (IsCustomRow(SelectedData(dialog, IDC_WME_COLOR)))
        PickCustomColour(dialog, records);
    else
        StoreColor(dialog);
    CheckWatermarkEdit(dialog, IDC_WME_COLOR, [&] {
        record.Color = kept;
        SelectColorRow(dialog, kept);
    });
}

void StyleOrFrameChanged(HWND dialog, int control, const WatermarkEditRecords& records) {
    WatermarkRecord& record = records.Record();
    bool style = control == IDC_WME_STYLE;
    // Style and Frame have different widths, so the old value is held as int32_t and cast back to
    // each field's type.
    int32_t kept = style ? record.Style : record.Frame;
    style ? StoreStyle(dialog) : StoreFrame(dialog);
    CheckWatermarkEdit(dialog, control, [&] {
        if (style)
            record.Style = static_cast<int16_t>(kept);
        else
            record.Frame = static_cast<uint16_t>(kept);
        SelectById(dialog, control, kept);
    });
}

void SharingChanged(HWND dialog, int control, const WatermarkEditRecords& records) {
    // The kind follows the shared radio whichever radio was clicked, so clicks on both radios land
    // here.
    uint32_t kept = records.Kind();
    bool shared = IsDlgButtonChecked(dialog, IDC_WME_SHARED) == BST_CHECKED;
    SetWatermarkKind(records, shared ? kWatermarkShared : kWatermarkPersonal);
    CheckWatermarkEdit(dialog, control, [&] {
        SetWatermarkKind(records, kept);
        ShowSharing(dialog, kept);
    });
}

} // namespace

// Faces go in in table order, which the index lookups in SelectFace and StoreWatermarkFont rely
// on.
size_t FillWatermarkChoices(HWND dialog, const WatermarkRecord& record) {
    size_t faces = WatermarkFontTable.Count();
    for (size_t i = 0; i < faces; ++i)
        Message(dialog, IDC_WME_FACE, CB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>(WatermarkFontTable.rows[i].face));
    FillOptions(dialog, IDC_WME_STYLE, "WM_Style");
    FillOptions(dialog, IDC_WME_COLOR, "WM_Color");
    FillOptions(dialog, IDC_WME_FRAME, "WM_Box");
    COLORREF colour = record.Color;
    auto rows = Message(dialog, IDC_WME_COLOR, CB_GETCOUNT);
    // Runs only when the record's colour carries a mark; then every custom row takes it as item
    // data, e.g. a record colour 0xFF123456 replaces a custom row's 0xFF000000, so SelectColorRow
    // finds it by exact match.
    for (LRESULT row = 0; row < rows && IsCustomRow(colour); ++row)
        if (IsCustomRow(Message(dialog, IDC_WME_COLOR, CB_GETITEMDATA, row)))
            Message(dialog, IDC_WME_COLOR, CB_SETITEMDATA, row, static_cast<LPARAM>(colour));
    return faces;
}

void ShowChoices(HWND dialog, const WatermarkRecord& record) {
    WCHAR face[kNameChars] = {};
    // Copied into a bounded buffer so the face compared ends within kNameChars.
    lstrcpynW(face, record.FontFace, kNameChars);
    SelectFace(dialog, face);
    SelectById(dialog, IDC_WME_STYLE, record.Style);
    SelectById(dialog, IDC_WME_FRAME, record.Frame);
    SelectColorRow(dialog, record.Color);
}

void SelectColorRow(HWND dialog, COLORREF colour) {
    auto rows = Message(dialog, IDC_WME_COLOR, CB_GETCOUNT);
    LRESULT custom = -1;
    for (LRESULT row = 0; row < rows; ++row) {
        auto data = Message(dialog, IDC_WME_COLOR, CB_GETITEMDATA, row);
        // An exact 32-bit match wins, marks included; meanwhile the last custom row seen is kept
        // for the fallback.
        if (static_cast<COLORREF>(data) == colour) {
            Message(dialog, IDC_WME_COLOR, CB_SETCURSEL, static_cast<WPARAM>(row));
            return;
        }
        if (IsCustomRow(data))
            custom = row;
    }
    // With no match and no custom row, the current selection is left unchanged.
    if (custom < 0)
        return;
    // Example: 0x0000FF00 with no row holding that value puts 0xFF00FF00 into the custom row and
    // selects it.
    Message(dialog, IDC_WME_COLOR, CB_SETITEMDATA, static_cast<WPARAM>(custom),
            static_cast<LPARAM>(CustomRowId(colour)));
    Message(dialog, IDC_WME_COLOR, CB_SETCURSEL, static_cast<WPARAM>(custom));
}

void ShowSharing(HWND dialog, uint32_t kind) {
    // Any kind other than kWatermarkShared checks the personal radio.
    bool shared = kind == kWatermarkShared;
    CheckDlgButton(dialog, IDC_WME_SHARED, shared ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_WME_PERSONAL, shared ? BST_UNCHECKED : BST_CHECKED);
}

bool ChoiceChanged(HWND dialog, int control) {
    // Without records no control is handled and false is answered.
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records)
        return false;
    switch (control) {
    case IDC_WME_FACE:
        FontChanged(dialog, records);
        return true;
    case IDC_WME_COLOR:
        ColorChanged(dialog, records);
        return true;
    case IDC_WME_STYLE:
    case IDC_WME_FRAME:
        StyleOrFrameChanged(dialog, control, records);
        return true;
    case IDC_WME_SHARED:
    case IDC_WME_PERSONAL:
        SharingChanged(dialog, control, records);
        return true;
    default:
        return false;
    }
}

void StoreWatermarkFont(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    // With no selection or a row past the table the face stays as it was, yet the preview and the
    // text check still run.
    int row = Selection(dialog, IDC_WME_FACE);
    if (!records)
        return;
    if (row >= 0 && static_cast<size_t>(row) < WatermarkFontTable.Count())
        lstrcpynW(records.Record().FontFace, WatermarkFontTable.rows[row].face, kNameChars);
    ShowEditedWatermark(dialog, records);
    // Run after the face is stored, because the text check's answer depends on the face.
    WatermarkTextChanged(dialog);
}

bool StoreStyle(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records || Selection(dialog, IDC_WME_STYLE) < 0)
        return false;
    // The item data is the style id from the WM_Style table.
    records.Record().Style = static_cast<int16_t>(SelectedData(dialog, IDC_WME_STYLE));
    SetPreviewStyle(records.work->Preview, records.Record().Style);
    RepaintEditPreview(dialog);
    return true;
}

bool StoreColor(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records || Selection(dialog, IDC_WME_COLOR) < 0)
        return false;
    ShowColour(dialog, records,
               ColourOfRow(SelectedData(dialog, IDC_WME_COLOR), records.Record().Color));
    return true;
}

bool StoreFrame(HWND dialog) {
    WatermarkEditRecords records = WatermarkEditRecordsOf(dialog);
    if (!records || Selection(dialog, IDC_WME_FRAME) < 0)
        return false;
    records.Record().Frame = static_cast<uint16_t>(SelectedData(dialog, IDC_WME_FRAME));
    SetPreviewFrame(records.work->Preview, records.Record().Frame);
    RepaintEditPreview(dialog);
    return true;
}
