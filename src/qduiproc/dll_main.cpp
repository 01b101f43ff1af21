// Entry routine of QDUIPROC.DLL.
#include "constraints/constraint_engine.h"
#include "pages/page_records_reader.h"
#include "settings/module_attach.h"

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // On attach, the engine state and the page-records reader are set up before the shared
        // attach routine runs.
        ResetConstraintEngine();
        InstallPageRecordsReader();
    }
    return ModuleAttachDetach(instance, reason);
}
