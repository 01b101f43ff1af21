/*
 * Maps each option list of the Basics page to its capability table and answers row lookups and
 * list fills from that mapping. The store-job table is looked up by name on every call, so that
 * list has rows only while a table named StoreJob exists.
 */
#include "basics_lists.h"

#include "dialog_controls.h"

#include <page_control_ids.h>

namespace {

template <typename Table> OptionRows RowsOf(const Table& table) {
    return {table.rows, table.Count()};
}

} // namespace

OptionRows BasicsOptionRows(int control) {
    switch (control) {
    case IDC_OUTPUT_SIZE:
        return RowsOf(OutPaperTable);
    case IDC_PAPER_TYPE:
        return RowsOf(MediaTable);
    case IDC_IN_TRAY:
        return RowsOf(TrayTable);
    case IDC_OUT_TRAY:
        return RowsOf(OutTrayTable);
    case IDC_STORE_JOB:
        if (const NamedOptionRows* table = FindNamedOptionTable("StoreJob"))
            return RowsOf(*table);
        break;
    }
    return {nullptr, 0};
}

// Searches in table order, so when two rows share an id only the first is ever found.
const OptionEntry* FindBasicsOptionRow(int control, int32_t id) {
    OptionRows table = BasicsOptionRows(control);
    for (size_t i = 0; i < table.count; ++i)
        if (table.rows[i].id == id)
            return &table.rows[i];
    return nullptr;
}

void FillBasicsOptionList(HWND page, int control) {
    SendDlgItemMessageW(page, control, CB_RESETCONTENT, 0, 0);
    OptionRows table = BasicsOptionRows(control);
    for (size_t i = 0; i < table.count; ++i)
        AddComboItem(page, control, table.rows[i].name, table.rows[i].id);
}

const char* BasicsListFeature(int control) {
    switch (control) {
    case IDC_PAPER_TYPE:
        return "PaperType";
    case IDC_IN_TRAY:
        return "InTray";
    case IDC_OUT_TRAY:
        return "OutTray";
    case IDC_STORE_JOB:
        return "JobRetention";
    }
    return nullptr;
}
