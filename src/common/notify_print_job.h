// Telling the product's notification library QDNOTIFY about a print job: it receives a fresh
// driver job identifier and the printer's name, and may give back another identifier.
#pragma once

#include "job_identity.h"

// The driver directory versions in which the library is looked for when the calling
// module's own folder is not known.
inline constexpr DWORD kNotifyVersionRenderer = 3;
inline constexpr DWORD kNotifyVersionSpooler = 2;

// Loads QDNOTIFY.DLL from the folder of `module` (or, without a module file name, from the
// printer driver directory of `driverVersion`; a library beside the module is not looked for
// elsewhere), and calls its BdcSetNotifyPrint with a fresh identifier and the printer name in
// the system code page. `jobId` (optional) is zeroed first and receives the identifier as the
// library left it, also when the call failed. FALSE without a printer name, without the
// library, or when the call answers non-zero; TRUE, with no identifier, when the library
// lacks the entry.
BOOL NotifyPrintJob(HMODULE module, LPCWSTR printerName, DriverJobId* jobId, DWORD driverVersion);
