// How long a call waits for the lock of a state file that another process holds
// (qd/store_lock.h), and how the host is told of a long wait. For the host and the tests.
//
// A call waits for such a lock for at most kLockWaitBoundSeconds, or the seconds that the
// environment variable QD_LOCK_WAIT_SECONDS gives (a positive number; tests shorten the wait
// with it). A wait that lasts longer than kLockWaitTellSeconds is told to the observer, once.
// A wait that reaches the bound gives up: the call fails with ERROR_TIMEOUT, and the problem
// is recorded with the lock file's name (qd/state_problems.h), e.g. "the state file
// .../T610.lock is held by process 1234 and was not let go within 30 s". A later wait of the
// process for the file gives up at once while the same processes hold it.
#pragma once

#include <functional>
#include <string>

namespace qd {

constexpr double kLockWaitBoundSeconds = 30;
constexpr double kLockWaitTellSeconds = 1;

struct LockWait {
    std::string file; // the lock file
    // What the call waits for, in words: "the state file F is held by process N; waiting
    // for it up to 30 s" (by "another process" when the holder is not known).
    std::string text;
};

// Who is told of long waits (by the thread that waits); none by default.
void SetLockWaitObserver(std::function<void(const LockWait& wait)> observer);

} // namespace qd
