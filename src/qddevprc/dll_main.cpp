// Entry routine of QDDEVPRC.DLL.
#include "module_entry.h"

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    return DevQueryModuleEntry(module, reason, reserved);
}
