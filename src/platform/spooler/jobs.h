// Jobs as the printer handles see them. Callers hold SpoolerLock().
#pragma once

#include "printer_handles.h"

namespace qd::spooler {

// Ends the document started on a handle: what was written is kept and the job is complete.
// False, with the last error set, when the spool file does not take the last bytes written;
// the job is then marked with an error.
bool EndDocument(PrinterHandle& handle);
// The number of jobs a printer holds.
DWORD JobCount(std::u16string_view printer);

} // namespace qd::spooler
