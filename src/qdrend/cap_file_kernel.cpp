// The kernel-mode build maps the capability file of the kernel-mode driver's folder
// (version 2) through the engine.
#include "cap_file_path.h"
#include "render_tables.h"

#include "common/doc_settings_defaults.h"
#include "common/driver_folder.h"

#include <winddi.h>

void LoadPaperAndTrayTables() {
    WCHAR path[MAX_PATH];
    if (!CapFilePath(u"%SystemRoot%\\SYSTEM32", kKernelModeDriverVersion, path))
        return;
    HANDLE file = EngLoadModule(path);
    if (!file)
        return;
    ULONG size = 0;
    if (auto* bytes = static_cast<const uint8_t*>(EngMapModule(file, &size)))
        ReadCapabilityTables({bytes, size}, ModuleTables, DocSettingsTemplate);
    EngFreeModule(file);
}
