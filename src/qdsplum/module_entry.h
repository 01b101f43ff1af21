// The library's entry routine: keeps the module handle, by which the notification library is
// found beside QDSPLUM, and turns off thread notifications.
#pragma once

#include <windows.h>

// TRUE for every reason.
BOOL WINAPI SpoolHookModuleEntry(HINSTANCE module, DWORD reason, LPVOID reserved);
// The module handle of QDSPLUM itself, kept at process attach.
HINSTANCE SpoolHookModule();
