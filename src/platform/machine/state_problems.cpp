// The list of damaged state files met in this process.
#include <qd/state_problems.h>

#include <algorithm>
#include <mutex>

namespace qd {
namespace {

std::mutex& ProblemsLock() {
    static std::mutex lock;
    return lock;
}

std::vector<StateProblem>& Problems() {
    static auto* problems = new std::vector<StateProblem>;
    return *problems;
}

} // namespace

std::vector<StateProblem> StateProblems() {
    std::lock_guard guard(ProblemsLock());
    return Problems();
}

void ReportStateProblem(const std::string& text, bool refused) {
    std::lock_guard guard(ProblemsLock());
    auto& problems = Problems();
    auto same = [&](const StateProblem& problem) { return problem.text == text; };
    if (std::none_of(problems.begin(), problems.end(), same))
        problems.push_back({text, refused});
}

} // namespace qd
