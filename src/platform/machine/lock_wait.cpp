// Bounded waits for locks that other processes hold, and the observer told of long ones.
#include "lock_wait.h"

#include "lock_holders.h"

#include <qd/lock_wait.h>
#include <qd/state_problems.h>

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace qd {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// The first pause is about what a short write holds a lock for; the pauses double up to the
// longest, so that a long wait polls a few hundred times a second at most.
constexpr std::chrono::microseconds kFirstPause(20);
constexpr std::chrono::microseconds kLongestPause(5000);

struct Observer {
    std::mutex lock;
    std::function<void(const LockWait&)> tell;
};

Observer& TheObserver() {
    static auto* observer = new Observer;
    return *observer;
}

void Tell(const LockWait& wait) {
    std::function<void(const LockWait&)> tell;
    {
        std::lock_guard guard(TheObserver().lock);
        tell = TheObserver().tell;
    }
    if (tell)
        tell(wait);
}

// The bound: QD_LOCK_WAIT_SECONDS when it is a positive number, else the default.
double BoundSeconds() {
    const char* given = std::getenv("QD_LOCK_WAIT_SECONDS");
    char* end = nullptr;
    double seconds = given ? std::strtod(given, &end) : 0;
    bool valid = given && end != given && *end == '\0' && std::isfinite(seconds) && seconds > 0;
    return valid ? seconds : kLockWaitBoundSeconds;
}

std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

} // namespace

void SetLockWaitObserver(std::function<void(const LockWait& wait)> observer) {
    std::lock_guard guard(TheObserver().lock);
    TheObserver().tell = std::move(observer);
}

namespace machine {
namespace {

// The lock files this process gave up waiting for, with the processes that held them then.
struct GivenUp {
    std::mutex lock;
    std::map<std::string, std::vector<long>> holders;
};

GivenUp& TheGivenUp() {
    static auto* givenUp = new GivenUp;
    return *givenUp;
}

// Whether this process gave up waiting for the lock file while known processes held it, and
// the same hold it now (`holders`): a later wait for it then gives up at once, so that a
// command's calls do not wait again and again for a holder that does not let go.
bool GaveUpOnTheseHolders(const std::string& path, int fd, std::vector<long>& holders) {
    std::vector<long> then;
    {
        std::lock_guard guard(TheGivenUp().lock);
        auto it = TheGivenUp().holders.find(path);
        if (it == TheGivenUp().holders.end() || it->second.empty())
            return false;
        then = it->second;
    }
    holders = LockHolders(fd);
    return holders == then;
}

DWORD GiveUp(const std::string& path, const std::vector<long>& holders,
             const std::string& bounded) {
    {
        std::lock_guard guard(TheGivenUp().lock);
        TheGivenUp().holders[path] = holders;
    }
    ReportStateProblem("the state file " + path + " is held by " + HoldersText(holders) +
                           " and was not let go within " + bounded,
                       true);
    return ERROR_TIMEOUT;
}

} // namespace

DWORD WaitForLock(int fd, int operation, const std::string& path) {
    const Clock::time_point start = Clock::now();
    const double bound = BoundSeconds();
    const std::string bounded = SecondsText(bound);
    if (std::vector<long> holders; GaveUpOnTheseHolders(path, fd, holders))
        return GiveUp(path, holders, bounded);
    bool told = false;
    for (auto pause = kFirstPause;; pause = std::min(pause * 2, kLongestPause)) {
        std::this_thread::sleep_for(pause);
        if (flock(fd, operation | LOCK_NB) == 0)
            return ERROR_SUCCESS;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return ERROR_LOCK_VIOLATION;
        double waited = Seconds(Clock::now() - start).count();
        if (waited >= bound)
            return GiveUp(path, LockHolders(fd), bounded);
        if (!told && waited >= kLockWaitTellSeconds) {
            told = true;
            Tell({path, "the state file " + path + " is held by " + HoldersText(LockHolders(fd)) +
                            "; waiting for it up to " + bounded});
        }
    }
}

} // namespace machine
} // namespace qd
