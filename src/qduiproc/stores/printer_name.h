// The name of an open printer, as the stores form the user's key and open the printer again.
#pragma once

#include <windows.h>

// Copies at most chars - 1 characters of the printer's name and a terminator into `name`;
// its last character is set to 0 first. FALSE when the printer information cannot be read.
BOOL GetPrinterName(HANDLE printer, LPWSTR name, DWORD chars);
