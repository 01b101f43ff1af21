// The damaged state files the platform met while a command ran (qd/state_problems.h), as
// qdhost reports them: one line each after the command's own output or error, and a failing
// exit status when a store could not be read at all. And the waits for state files that
// another process holds locked (qd/lock_wait.h), said as they last.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace qdhost {

// Where the list of problems stands now.
size_t StateProblemsMark();
// The files of the stores refused since the mark.
std::vector<std::string> RefusedFilesSince(size_t mark);
// Writes a line for each problem met since the mark; the exit status, made a failure when a
// store could not be read.
int ReportStateProblems(size_t mark, int status, std::ostream& err);

// While it lives, every wait for a lock that lasts is said in a line on `err`.
class LockWaitReport {
public:
    explicit LockWaitReport(std::ostream& err);
    ~LockWaitReport();
    LockWaitReport(const LockWaitReport&) = delete;
    LockWaitReport& operator=(const LockWaitReport&) = delete;
};

} // namespace qdhost
