/*
 * Runs the library's attach and detach work. Attach resets every table to its built-in state, then
 * loads the sibling image library, the capability and constraint files and the device library.
 * Detach frees what attach obtained. Any reason gets TRUE back.
 */
#include "module_attach.h"

#include "cap_loader.h"
#include "constraint_table.h"
#include "device_library.h"
#include "installed_option_tables.h"
#include "module_state.h"
#include "paper_lookup.h"
#include "sibling_file.h"
#include "text_tables.h"
#include "watermark_tables.h"

#include <common/doc_settings_defaults.h>
#include <common/password_key_setting.h>

namespace {

void Attach(HINSTANCE instance) {
    // Reset first so that every table starts from its built-in rows before the loaders fill it.
    ResetSettingsCore();
    SetModuleInstance(instance);
    SetImageModule(LoadSiblingLibrary(instance, kImageLibraryName));
    LoadDevCapBin(instance, &PaperTable);
    // The header is local to this function and is not read after the load.
    qd::ConstraintFileHeader header = {};
    LoadConstraintTable(instance, &header);
    BindDeviceLibrary(instance);
    LoadPasswordKeySetting();
}

void Detach() {
    // Freed and set to null only when it was loaded.
    if (HMODULE images = GetImageModule()) {
        FreeLibrary(images);
        SetImageModule(nullptr);
    }
    FreeConstraintTable();
    UnbindDeviceLibrary();
}

} // namespace

void ResetSettingsCore() {
    ResetDocSettingsTemplate();
    ResetOptionTables();
    ResetInstalledOptionTables();
    ResetWatermarkTables();
    ResetTextTables();
    ResetPaperLookup();
}

BOOL ModuleAttachDetach(HINSTANCE instance, DWORD reason) {
    if (reason == DLL_PROCESS_ATTACH)
        Attach(instance);
    else if (reason == DLL_PROCESS_DETACH)
        Detach();
    return TRUE;
}
