// Job ids that go on across processes. Callers hold SpoolerLock().
#pragma once

#include <windows.h>

namespace qd::spooler {

// The id of a new job: one after the last id given on this machine, by this process or an
// earlier one. It is recorded before it is returned, so that no later job gets it again
// while the machine runs; 0 with the last error set when it cannot be recorded.
DWORD NextJobId();

} // namespace qd::spooler
