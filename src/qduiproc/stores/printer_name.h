// The name and driver name of an open printer, as the stores form the user's key and open
// the printer again, and as the Version page shows the driver; and whether the user may
// administer a printer, which decides who writes its shared lists.
#pragma once

#include <windows.h>

// Copies at most chars - 1 characters of the printer's name (driver name) and a terminator
// into `name`; its last character is set to 0 first. FALSE when the printer information
// cannot be read.
BOOL GetPrinterName(HANDLE printer, LPWSTR name, DWORD chars);
BOOL GetPrinterDriverName(HANDLE printer, LPWSTR name, DWORD chars);

// TRUE when the printer opens with administrator access (the handle is closed at once).
BOOL HasPrinterAdminAccess(LPCWSTR printerName);
