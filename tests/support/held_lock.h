// A lock file held by another process that does not let go: a child process that takes the
// flock alone, as a program stopped while it holds a state file does, and stops itself.
#pragma once

#include <sys/types.h>

#include <string>

namespace qdtest {

class HeldLock {
public:
    // Returns once the child holds the lock (the file and its folder are made when missing)
    // and has stopped.
    explicit HeldLock(const std::string& lockFile);
    // Ends the child, which lets the lock go.
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // The holding process; -1 when it could not be started or could not take the lock.
    pid_t pid() const { return pid_; }
    // Ends the child now.
    void LetGo();

private:
    pid_t pid_ = -1;
};

} // namespace qdtest
