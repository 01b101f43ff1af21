// The damaged state files the platform met while a command ran (qd/state_problems.h), as
// qdhost reports them: one line each after the command's own output or error, and a failing
// exit status when a store could not be read at all.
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

} // namespace qdhost
