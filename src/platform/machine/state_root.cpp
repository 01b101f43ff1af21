// The state root and the reset of cached state.
#include <qd/platform.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace qd {
namespace {

std::mutex rootLock;
std::string overrideRoot;

std::vector<std::function<void()>>& ResetHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

std::string DefaultRoot() {
    // The order of precedence is QD_ROOT, then $XDG_STATE_HOME/qd, then $HOME/.local/state/qd,
    // then /tmp/qd. A variable that is set but empty is passed over.
    if (const char* root = std::getenv("QD_ROOT"); root && *root)
        return root;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::string(state) + "/qd";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/state/qd";
    return "/tmp/qd";
}

} // namespace

std::string StateRoot() {
    std::lock_guard guard(rootLock);
    // An empty override means the default, so SetStateRoot("") goes back to it. The environment is
    // read again on each call.
    return overrideRoot.empty() ? DefaultRoot() : overrideRoot;
}

void SetStateRoot(const std::string& hostDir) {
    {
        std::lock_guard guard(rootLock);
        overrideRoot = hostDir;
    }
    // The reset runs after the lock is released, because ResetProcessState takes the same lock.
    ResetProcessState();
}

void OnProcessReset(std::function<void()> drop) {
    std::lock_guard guard(rootLock);
    ResetHandlers().push_back(std::move(drop));
}

void ResetProcessState() {
    std::vector<std::function<void()>> handlers;
    {
        std::lock_guard guard(rootLock);
        // The handlers are copied under the lock and run outside it, so a handler may call
        // StateRoot or OnProcessReset. Handlers added during the run wait for the next reset.
        handlers = ResetHandlers();
    }
    for (auto& drop : handlers)
        drop();
}

} // namespace qd
