// The library's entry routine: binds the SNMP layer at process attach and unbinds it at
// detach, and keeps the library's own module handle.
#pragma once

#include <windows.h>

// Always TRUE: a failed binding never stops the library from loading.
BOOL WINAPI DevQueryModuleEntry(HINSTANCE module, DWORD reason, LPVOID reserved);
// The module handle of QDDEVPRC itself, kept at process attach.
HINSTANCE DevQueryModule();
