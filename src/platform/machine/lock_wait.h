// The wait for a lock that another process holds, bounded (qd/lock_wait.h).
#pragma once

#include <windows.h>

#include <string>

namespace qd::machine {

// Waits for the flock `operation` (LOCK_SH or LOCK_EX) on the lock file `path`, open as
// `fd`, that another process holds: polls with pauses that grow from a fraction of a
// millisecond to a few milliseconds, tells the observer once the wait lasts, and gives up
// at the bound. ERROR_SUCCESS with the lock taken, ERROR_TIMEOUT (recorded as a state
// problem), or ERROR_LOCK_VIOLATION when the system refuses the lock.
DWORD WaitForLock(int fd, int operation, const std::string& path);

} // namespace qd::machine
