// Module-wide state of the user-interface plug-in: its instance handle, the counts of its COM
// objects (common/com_module.h), the libraries it loads beside itself, and the capability
// tables, read at most once per process.
#pragma once

#include "common/com_module.h"

#include <windows.h>

// The module's instance handle, kept at process attach.
extern HINSTANCE ModuleInstance;

inline constexpr WCHAR kDialogLibraryName[] = u"QDDLGRES.DLL";
inline constexpr WCHAR kProcedureLibraryName[] = u"QDUIPROC.DLL";

// Loads the library of that name from the plug-in's own folder; null when it is missing.
HMODULE LoadPluginSibling(LPCWSTR fileName);

// Reads the capability tables (LoadDevCapTables) unless this process has read them already.
void EnsureDevCapTablesLoaded();
