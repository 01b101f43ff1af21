// Holding a started program at a chosen system call, to act on it at an exact step of its
// work (kill it there, or let another program run meanwhile): the test traces the program
// and stops it as it enters the call, before the call does anything.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace qdtest {

// A system call the program is about to make: its number (SYS_*) and arguments.
struct SyscallEntry {
    long number;
    uint64_t arguments[6];
};

class SyscallStops {
public:
    // Traces the started program (a child of the test process); it is stopped at once.
    explicit SyscallStops(pid_t pid);
    // Lets the program go on untraced, unless it ended.
    ~SyscallStops();
    SyscallStops(const SyscallStops&) = delete;
    SyscallStops& operator=(const SyscallStops&) = delete;

    // "" when tracing could start, else why not (for GTEST_SKIP).
    const std::string& failure() const { return failure_; }
    // Runs the program until it enters a call that `wanted` picks, where it stays stopped;
    // false when it ended first (its wait status then in ended()).
    bool RunUntil(const std::function<bool(const SyscallEntry&)>& wanted);
    // A text argument of the call the program is stopped at (a path), read from its memory.
    std::string Text(uint64_t address) const;
    int ended() const { return status_; }

private:
    pid_t pid_;
    std::string failure_;
    int status_ = 0;
    bool traced_ = false;
};

// Picks a call that renames a file to a path ending in `tail` (rename, renameat, renameat2).
std::function<bool(const SyscallEntry&)> RenameTo(const SyscallStops& stops,
                                                  const std::string& tail);

} // namespace qdtest
