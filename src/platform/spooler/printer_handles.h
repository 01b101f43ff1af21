// Handles of printers and of the print server, with the rights granted when they were
// opened. Handles are dropped with the process state. Callers hold SpoolerLock().
#pragma once

#include "spool_store.h"

namespace qd::spooler {

struct PrinterHandle {
    bool server = false;
    std::u16string printer; // the printer's name
    ACCESS_MASK granted = 0;
    std::u16string datatype;   // the caller's default datatype, when given
    std::vector<BYTE> devmode; // the caller's default DEVMODE, when given
    DWORD job = 0;             // the document started on this handle
    std::u16string xcvPort;    // an Xcv handle: the port it configures, and its monitor
    std::u16string xcvMonitor;
};

HANDLE AddPrinterHandle(PrinterHandle handle);
// The handle's state; null with ERROR_INVALID_HANDLE.
PrinterHandle* HandleOf(HANDLE handle);
// The printer behind a printer handle that was granted the rights asked for; null with the
// last error set (ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED, ERROR_PRINTER_DELETED).
PrinterRecord* PrinterOf(HANDLE handle, ACCESS_MASK rights, PrinterHandle** state = nullptr);

} // namespace qd::spooler
