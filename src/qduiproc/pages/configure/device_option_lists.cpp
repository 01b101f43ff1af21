/*
 * Fills the option list box with one line per table row that has a value table: its name, a tab
 * and the name of the current value. Each line's item data is the row's kind, and
 * FillOptionValueList and StoreOptionValue read that kind back from the selected line. The value
 * combo then lists the values of that kind, with each value's id as item data. The chosen id is
 * stored in the field of that kind. SetOptionListTabStop lines the values up past the widest
 * option name.
 */
#include "device_option_lists.h"

#include "device_option_fields.h"

#include "settings/installed_option_tables.h"

#include <page_control_ids.h>

namespace {

// Room for two names, the tab and the terminator. lstrcpynW cuts the option name to kNameChars - 1
// characters.
constexpr int kLineChars = 2 * kNameChars + 2;

HWND OptionList(HWND page) {
    return GetDlgItem(page, IDC_DEVICE_OPTION_LIST);
}

HWND ValueList(HWND page) {
    return GetDlgItem(page, IDC_OPTION_SETTING);
}

const InstalledOptionRow* OptionWithValue(const InstalledOptionTable& table, int32_t value) {
    for (size_t i = 0; i < table.Count(); ++i)
        if (table.rows[i].value == value)
            return &table.rows[i];
    return nullptr;
}

void BuildLine(const DeviceOptionRow& row, DeviceOptions* options, WCHAR (&line)[kLineChars]) {
    lstrcpynW(line, row.name, kNameChars);
    lstrcatW(line, u"\t");
    // The line keeps only the name and the tab in three cases: without options, for a keyword with
    // no field, or when no row of the value table holds the field's value.
    const uint16_t* field = options ? FieldOfKeyword(options, row.keyword) : nullptr;
    if (const InstalledOptionRow* option = field ? OptionWithValue(*row.table, *field) : nullptr)
        lstrcatW(line, option->name);
}

const DeviceOptionRow* RowOfKind(int32_t kind) {
    for (const DeviceOptionRow& row : DeviceOptionTable.rows) {
        if (IsEndRow(row))
            break;
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// The kind of the chosen line; FALSE without one.
bool ChosenKind(HWND page, int32_t* kind) {
    auto line = SendMessageW(OptionList(page), LB_GETCURSEL, 0, 0);
    if (line == LB_ERR)
        return false;
    *kind = static_cast<int32_t>(SendMessageW(OptionList(page), LB_GETITEMDATA, line, 0));
    return true;
}

int AddValue(HWND values, const InstalledOptionRow& option) {
    auto at = static_cast<int>(
        SendMessageW(values, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(option.name)));
    // A negative index means the add failed; item data is set only on success, and callers check
    // the returned index before selecting it.
    if (at >= 0)
        SendMessageW(values, CB_SETITEMDATA, static_cast<WPARAM>(at), option.value);
    return at;
}

} // namespace

void FillDeviceOptionList(HWND page, const PageContext* context) {
    HWND list = OptionList(page);
    DeviceOptions* options = GetDeviceOptions(context);
    // The top line and the selection are read before the reset, so the rebuilt list scrolls and
    // selects as before. Redraw stays off while the list is emptied and refilled.
    auto top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    auto selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const DeviceOptionRow& row : DeviceOptionTable.rows) {
        if (IsEndRow(row))
            break;
        // Rows without a value table get no line.
        if (!row.table)
            continue;
        WCHAR line[kLineChars];
        BuildLine(row, options, line);
        auto at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        if (at >= 0)
            SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), row.kind);
    }
    if (selected != LB_ERR)
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    // A negative top index is clamped to 0.
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top > 0 ? top : 0), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void FillOptionValueList(HWND page, const PageContext* context) {
    HWND values = ValueList(page);
    SendMessageW(values, CB_RESETCONTENT, 0, 0);
    int32_t kind = 0;
    DeviceOptions* options = GetDeviceOptions(context);
    const DeviceOptionRow* row = ChosenKind(page, &kind) ? RowOfKind(kind) : nullptr;
    if (!row || !row->table || !options || row->table->Count() == 0)
        return;
    uint16_t* field = FieldOfKind(options, kind);
    // A kit without room is forced to 0 and offers only row 0, already selected. Kinds with no
    // field still list every value, with none selected.
    if (field && !KitAvailable(*options, kind)) {
        *field = 0;
        SendMessageW(values, CB_SETCURSEL,
                     static_cast<WPARAM>(AddValue(values, row->table->rows[0])), 0);
        return;
    }
    for (size_t i = 0; i < row->table->Count(); ++i) {
        const InstalledOptionRow& option = row->table->rows[i];
        int at = AddValue(values, option);
        if (field && at >= 0 && option.value == *field)
            SendMessageW(values, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
}

BOOL StoreOptionValue(HWND page, const PageContext* context) {
    int32_t kind = 0;
    auto value = SendMessageW(ValueList(page), CB_GETCURSEL, 0, 0);
    DeviceOptions* options = GetDeviceOptions(context);
    if (!options || value == CB_ERR || !ChosenKind(page, &kind))
        return FALSE;
    uint16_t* field = FieldOfKind(options, kind);
    if (!field)
        return FALSE;
    auto id = static_cast<int32_t>(
        SendMessageW(ValueList(page), CB_GETITEMDATA, static_cast<WPARAM>(value), 0));
    *field = StoredOptionValue(kind, id);
    // A new output option can take away the room for the kits, so they are cleared at once.
    if (kind == kOutputOptionKind)
        ClearKitsWithoutRoom(options);
    return TRUE;
}

void SetOptionListTabStop(HWND page) {
    HWND list = OptionList(page);
    HDC dc = GetDC(list);
    // The list's own font is selected so the measured widths match the drawn text; the old object
    // is put back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const DeviceOptionRow& row : DeviceOptionTable.rows) {
        if (IsEndRow(row))
            break;
        SIZE size{};
        if (GetTextExtentPoint32W(dc, row.name, lstrlenW(row.name), &size) && size.cx > widest)
            widest = size.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    int unit = LOWORD(GetDialogBaseUnits());
    // Pixels become dialog units at 4 per base unit, plus a margin of 4. For example, widest 120
    // with unit 8 gives 120 * 4 / 8 + 4 = 64. A unit below 2 divides by 1.
    INT stop = widest * 4 / (unit < 2 ? 1 : unit) + 4;
    SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
}
