// What the binding of the SNMP layer asks of the system: its version and its libraries.
#pragma once

#include <windows.h>

struct SystemVersion {
    BOOL nt;     // the NT platform
    DWORD major; // major version number
};

// The version GetVersionExA answers; a failed query answers no NT platform.
SystemVersion ReadSystemVersion();
// Loads a library of the system folder (GetSystemDirectoryW) by its full path; null when it
// is not there or its path is longer than MAX_PATH.
HMODULE LoadSystemLibrary(const WCHAR* fileName);
