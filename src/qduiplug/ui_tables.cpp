/*
 * Builds the plug-in's paper, tray and copies tables from constants when the module's statics are
 * initialised, keeps them in ModuleUiTables, and lets LoadDevCapTables overwrite them from the
 * capability file that sits beside the module. ModuleDevModeTables hands the DevMode handler a
 * pointer into those same tables, so anything the file fills in later is what the handler reads.
 */
#include "ui_tables.h"

#include "common/bounded_text.h"
#include "common/built_in_paper_table.h"
#include "common/doc_settings_defaults.h"
#include "common/sibling_file.h"

namespace {

struct BuiltInTray {
    const char16_t* name;
    const char* keyword;
    int32_t id;
};

// These rows fill the first seven slots of the tray table in this order; the rows after them stay
// zeroed from the {} initialiser, so the empty DisplayName after Bypass Tray ends the list.
constexpr BuiltInTray kBuiltInTrays[] = {
    {u"Auto", "InTrayAuto", 7},          {u"Tray1", "InTray1", 257}, {u"Tray2", "InTray2", 258},
    {u"Tray3", "InTray3", 259},          {u"Tray4", "InTray4", 260}, {u"LCT", "InTrayLCT", 261},
    {u"Bypass Tray", "InTrayManual", 4},
};

} // namespace

UiTables BuiltInUiTables() {
    UiTables tables = {kBuiltInPaperTable, {}, kBuiltInCopiesMaximum};
    int row = 0;
    for (const BuiltInTray& tray : kBuiltInTrays) {
        TrayTableRow& r = tables.trays.Rows[row++];
        CopyBoundedText(r.DisplayName, tray.name);
        CopyBoundedText(r.Keyword, tray.keyword);
        r.BinId = tray.id;
    }
    return tables;
}

UiTables ModuleUiTables = BuiltInUiTables();

DevModeTables ModuleDevModeTables() {
    // This returns a pointer to the module table rather than a copy, so a later LoadDevCapTables
    // is seen by the handler.
    return {&ModuleUiTables.papers, ModuleUiTables.copiesMaximum};
}

void LoadDevCapTables(HINSTANCE module) {
    FileBlock file;
    // When the file cannot be read, nothing is touched and the built-in tables stay in place.
    if (!ReadSiblingFile(module, kDevCapFileName, &file))
        return;
    ReadUiCapabilityTables(CapImageOf(file), ModuleUiTables);
    FreeFileBlock(&file);
}
