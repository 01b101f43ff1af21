// The processes that hold the lock of a state file, as far as the system tells them.
#pragma once

#include <string>
#include <vector>

namespace qd::machine {

// The processes that hold an flock on the file open as `fd`, as Linux lists them in
// /proc/locks: for each lock the process that took it (which may have passed it on to a
// child it started), kept only while that process runs, in order. Empty when none is known.
std::vector<long> LockHolders(int fd);

// "process 12", "processes 12 and 34", or "another process" when none is known.
std::string HoldersText(const std::vector<long>& holders);

} // namespace qd::machine
