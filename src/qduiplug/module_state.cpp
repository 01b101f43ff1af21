#include "module_state.h"

#include "ui_tables.h"

#include "common/sibling_file.h"

HINSTANCE ModuleInstance = nullptr;
LONG ObjectCount = 0;
LONG ServerLockCount = 0;

namespace {

// Set once the capability file was read in this process; the tables are not read again.
LONG tablesLoaded = 0;

} // namespace

HMODULE LoadPluginSibling(LPCWSTR fileName) {
    return LoadSiblingLibrary(ModuleInstance, fileName);
}

void EnsureDevCapTablesLoaded() {
    if (tablesLoaded)
        return;
    LoadDevCapTables(ModuleInstance);
    tablesLoaded = 1;
}
