/*
 * Keeps the handle given at process attach for SpoolHookModule; other reasons change nothing, and
 * every call returns TRUE.
 */
#include "module_entry.h"

namespace {
HINSTANCE ownModule;
}

BOOL WINAPI SpoolHookModuleEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ownModule = module;
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

HINSTANCE SpoolHookModule() {
    return ownModule;
}
