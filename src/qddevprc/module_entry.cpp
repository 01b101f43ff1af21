/*
 * Keeps the module handle and binds the SNMP layer at load, unbinding it at unload, for the
 * exports to check.
 */
#include "module_entry.h"

#include "snmp_layer.h"

namespace {
HINSTANCE ownModule;
}

BOOL WINAPI DevQueryModuleEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ownModule = module;
        BindSnmpLayer();
    } else if (reason == DLL_PROCESS_DETACH) {
        UnbindSnmpLayer();
    }
    return TRUE;
}

HINSTANCE DevQueryModule() {
    return ownModule;
}
