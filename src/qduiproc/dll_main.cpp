// Entry routine of QDUIPROC.DLL.
#include "settings/module_attach.h"

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    return ModuleAttachDetach(instance, reason);
}
