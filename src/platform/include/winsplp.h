// Calls of the spooler's own library for code that runs inside the spooler: a printer driver's
// event handlers step out of the printer client's identity to work as the spooler itself and
// take the client's identity again afterwards.
#pragma once

#include "windef.h"

extern "C" {

// Stops impersonating the printer client; answers the client's token (for
// ImpersonatePrinterClient), null when the spooler already works as itself.
HANDLE WINAPI RevertToPrinterSelf(void);
// Impersonates the client of the token again and closes the token; FALSE with
// ERROR_INVALID_HANDLE for a token RevertToPrinterSelf did not give or that was used.
BOOL WINAPI ImpersonatePrinterClient(HANDLE token);

} // extern "C"
