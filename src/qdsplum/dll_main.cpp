// Entry routine of QDSPLUM.DLL.
#include "module_entry.h"

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    return SpoolHookModuleEntry(module, reason, reserved);
}
