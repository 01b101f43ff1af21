// The lock that several processes take on a state file before they read or change it, as
// the services that Windows runs for the registry and the spooler serialise their callers.
// The lock is the operating system's advisory lock (flock) on a lock file beside the state
// ("NAME.lock"), which a writer makes when missing and nothing removes, so that every process
// locks the same file. A reader of a state that does not exist makes none. Readers share the
// lock; a writer holds it alone from the check of what the files hold, through its catch-up
// with other processes' changes, to its own write. A lock another process holds is waited
// for within a bound (qd/lock_wait.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qd {

class StoreLock {
public:
    // `stateFiles`: the files of the state the lock guards; a reader makes the lock file
    // only when one of them is there.
    explicit StoreLock(std::string lockPath, std::vector<std::string> stateFiles = {});
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Takes the lock, shared or alone, waiting while another process holds it, up to the
    // bound (then ERROR_TIMEOUT, see qd/lock_wait.h). A state without a lock file that is
    // not there, or in a folder where the file cannot be made (one that may not be written),
    // is read without a lock, as nobody changes it then; a writer gets the error of making
    // the file. ERROR_SUCCESS or the error.
    DWORD Lock(bool exclusive);
    void Unlock();
    // Whether the lock file is open, so that Lock takes the lock rather than going without.
    bool opened() const { return fd_ >= 0; }

    const std::string& path() const { return path_; }

private:
    DWORD Open(bool exclusive);

    std::string path_;
    std::vector<std::string> stateFiles_;
    int fd_ = -1;
};

// Holds a lock for a scope; `error()` tells whether it could be had, `held()` whether it was
// taken (a reader of a state that is not there goes without it).
class StoreLockHold {
public:
    StoreLockHold(StoreLock& lock, bool exclusive) : lock_(lock), error_(lock.Lock(exclusive)) {}
    ~StoreLockHold() {
        if (error_ == ERROR_SUCCESS)
            lock_.Unlock();
    }
    StoreLockHold(const StoreLockHold&) = delete;
    StoreLockHold& operator=(const StoreLockHold&) = delete;
    DWORD error() const { return error_; }
    bool held() const { return error_ == ERROR_SUCCESS && lock_.opened(); }

private:
    StoreLock& lock_;
    DWORD error_;
};

// The lock file of a state file: "x/NAME.json" and "x/NAME.journal" give "x/NAME.lock",
// any other path gets ".lock" added.
std::string LockPathOf(const std::string& statePath);

} // namespace qd
