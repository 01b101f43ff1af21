// The list of damaged state files met in this process.
#include <qd/state_problems.h>

#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace qd {
namespace {

std::mutex& ProblemsLock() {
    static std::mutex lock;
    return lock;
}

std::vector<StateProblem>& Problems() {
    // The vector is allocated and never destroyed, so it stays usable by calls made while other
    // statics are torn down at exit.
    static auto* problems = new std::vector<StateProblem>;
    return *problems;
}

} // namespace

std::vector<StateProblem> StateProblems() {
    std::lock_guard guard(ProblemsLock());
    // The caller gets a copy taken under the lock, so it can read it while others report.
    return Problems();
}

void ReportStateProblem(const std::string& text, bool refused, std::vector<std::string> files) {
    std::lock_guard guard(ProblemsLock());
    auto& problems = Problems();
    auto same = [&](const StateProblem& problem) { return problem.text == text; };
    // Duplicates are judged by text alone: the first report of a text keeps its refused flag and
    // file list.
    if (std::none_of(problems.begin(), problems.end(), same))
        problems.push_back({text, refused, std::move(files)});
}

std::vector<std::string> ExistingFiles(std::initializer_list<std::string> files) {
    std::vector<std::string> existing;
    for (const std::string& file : files)
        if (access(file.c_str(), F_OK) == 0)
            existing.push_back(file);
    return existing;
}

} // namespace qd
