// Whose identity the spooler works under while driver code runs in it: the printer client's,
// or its own between RevertToPrinterSelf and ImpersonatePrinterClient.
#pragma once

namespace qd::spooler {

// True while the spooler works as itself; it then administers printing whoever the client is.
bool WorksAsItself();

} // namespace qd::spooler
