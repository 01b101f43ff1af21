// The spooler's identity while driver code runs in it: the printer client's, until
// RevertToPrinterSelf, and the client's again with the token it gave. Each call is recorded.
#include "client_identity.h"
#include "spool_store.h"

#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <qd/win32_result.h>

#include <winsplp.h>

namespace qd::spooler {
namespace {

struct Identity {
    bool self = false;
    HANDLE token = nullptr; // the client's token while the spooler works as itself
    ULONG_PTR lastToken = 0;
    std::vector<SpoolerContextCall> calls;
};

Identity& State() {
    static auto* identity = [] {
        auto* state = new Identity;
        OnProcessReset([state] {
            std::lock_guard guard(SpoolerLock());
            *state = Identity{};
        });
        return state;
    }();
    return *identity;
}

} // namespace

bool WorksAsItself() {
    std::lock_guard guard(SpoolerLock());
    return State().self;
}

} // namespace qd::spooler

namespace qd {

std::vector<SpoolerContextCall> SpoolerContextCalls() {
    std::lock_guard guard(spooler::SpoolerLock());
    return spooler::State().calls;
}

bool RunningAsSpooler() {
    return spooler::WorksAsItself();
}

} // namespace qd

using namespace qd::spooler;

extern "C" {

HANDLE WINAPI RevertToPrinterSelf(void) {
    std::lock_guard guard(SpoolerLock());
    Identity& state = State();
    HANDLE token = nullptr;
    if (!state.self) {
        token = reinterpret_cast<HANDLE>(0x7000 + ++state.lastToken * 4);
        state.self = true;
        state.token = token;
    }
    state.calls.push_back({qd::SpoolerContextCall::Revert, token});
    return token;
}

BOOL WINAPI ImpersonatePrinterClient(HANDLE token) {
    std::lock_guard guard(SpoolerLock());
    Identity& state = State();
    state.calls.push_back({qd::SpoolerContextCall::Impersonate, token});
    if (!state.self || !token || token != state.token)
        return qd::Fail(ERROR_INVALID_HANDLE);
    state.self = false;
    state.token = nullptr;
    return TRUE;
}

} // extern "C"
