/*
 * The mark is the length of the platform's problem list, so the problems since a mark are the
 * entries at and after that index. Lock waits go to an error stream only while a LockWaitReport
 * lives.
 */
#include "state_report.h"

#include "host_error.h"

#include <qd/lock_wait.h>
#include <qd/state_problems.h>

namespace qdhost {

size_t StateProblemsMark() {
    return qd::StateProblems().size();
}

std::vector<std::string> RefusedFilesSince(size_t mark) {
    std::vector<std::string> files;
    std::vector<qd::StateProblem> problems = qd::StateProblems();
    for (size_t i = mark; i < problems.size(); ++i)
        if (problems[i].refused)
            files.insert(files.end(), problems[i].files.begin(), problems[i].files.end());
    return files;
}

int ReportStateProblems(size_t mark, int status, std::ostream& err) {
    std::vector<qd::StateProblem> problems = qd::StateProblems();
    bool refused = false;
    for (size_t i = mark; i < problems.size(); ++i) {
        err << "qdhost: " << problems[i].text << "\n";
        refused = refused || problems[i].refused;
    }
    // A status that has already failed is kept as it is; only success becomes a failure when a
    // store was refused.
    return refused && status == kExitSuccess ? kExitFailure : status;
}

LockWaitReport::LockWaitReport(std::ostream& err) {
    qd::SetLockWaitObserver(
        [&err](const qd::LockWait& wait) { err << "qdhost: " << wait.text << std::endl; });
}

LockWaitReport::~LockWaitReport() {
    qd::SetLockWaitObserver(nullptr);
}

} // namespace qdhost
