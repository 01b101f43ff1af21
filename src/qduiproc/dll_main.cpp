// Entry routine of QDUIPROC.DLL.
#include "constraints/constraint_engine.h"
#include "settings/module_attach.h"

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        ResetConstraintEngine();
    return ModuleAttachDetach(instance, reason);
}
