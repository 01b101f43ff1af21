// Damaged state files the platform met in this process, for the host to report: a store
// that was refused, or one read only up to a damaged line of its journal. The platform's
// calls answer such a store with an error code; these texts say which file and what is
// wrong with it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace qd {

struct StateProblem {
    std::string text;               // "<file>: <what is wrong>"
    bool refused;                   // the store could not be read at all
    std::vector<std::string> files; // the files of the store as they are on disk
};

// Every problem met since the process started, each once, in the order met.
std::vector<StateProblem> StateProblems();
// Records a problem (once however often it is met again).
void ReportStateProblem(const std::string& text, bool refused, std::vector<std::string> files = {});
// Those of the files that exist.
std::vector<std::string> ExistingFiles(std::initializer_list<std::string> files);

} // namespace qd
