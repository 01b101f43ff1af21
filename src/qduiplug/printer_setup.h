// Preparing printers for the system when the spooler tells the driver about them: the printer
// data values (among them the spooler-side library QDSPLUM), the print processor QDPRPROC on
// Windows 2000 and later, and QDUIPROC's default watermarks and favourite; and removing the
// print processor when the driver is deleted.
#pragma once

#include <windows.h>

// E_NOTIMPL unless level-2 upgrade information on Windows 2000 and later let the print
// processor be set; the common set-up runs for the printer named in any upgrade information,
// and a write of it that fails answers that write's error (HRESULT_FROM_WIN32) instead.
HRESULT UpgradePrinterForPlugin(DWORD level, PBYTE upgradeInfo);
// ADD_CONNECTION, INITIALIZE (on NT 4.0 only for names ending in ",LocalOnly") and
// CACHE_REFRESH (as the spooler itself, not on NT 4.0) run the common set-up: S_OK, E_NOTIMPL
// when the printer cannot be opened, or the error of the first of its writes that failed
// (every write is still made). DELETE and DELETE_CONNECTION succeed without work; anything
// else is E_NOTIMPL.
HRESULT HandlePrinterEvent(LPCWSTR printerName, INT event);
// DRIVER_EVENT_DELETE removes the print processor and its file (not on NT 4.0).
HRESULT HandleDriverEvent(DWORD event);
