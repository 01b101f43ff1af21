/*
 * The handler only stores the signal number. The command polls it through StopSignal and
 * ThrowIfStopped and ends through EndIfStopped. The constructor saves the three signals' earlier
 * actions and the destructor puts them back.
 */
#include "stop_signals.h"

#include "host_error.h"

#include <unistd.h>

#include <string>

namespace qdhost {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t stopSignal = 0;

void MarkStopped(int signal) {
    // The signal stays blocked while its handler runs, so the raised signal takes effect once the
    // handler returns.
    if (stopSignal) { // a second signal: the program ends now, as it would without a handler
        std::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    stopSignal = signal;
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "SIGHUP";
    }
}

} // namespace

StopSignals::StopSignals() {
    struct sigaction mark = {};
    mark.sa_handler = MarkStopped;
    // SA_RESTART makes interrupted system calls resume instead of failing, so the command goes on
    // to its next check.
    mark.sa_flags = SA_RESTART;
    sigemptyset(&mark.sa_mask);
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
        // saved_ holds one action per signal, in the order of kStopSignals, for the destructor.
        sigaction(kStopSignals[i], nullptr, &saved_[i]);
        if (saved_[i].sa_handler != SIG_IGN)
            sigaction(kStopSignals[i], &mark, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &saved_[i], nullptr);
}

int StopSignal() {
    return stopSignal;
}

void ThrowIfStopped() {
    if (int signal = stopSignal)
        throw HostError(128 + signal, std::string("stopped by ") + SignalName(signal));
}

void EndIfStopped() {
    int signal = stopSignal;
    if (!signal)
        return;
    std::signal(signal, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    // The signal is unblocked so that raise delivers it now instead of leaving it pending.
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    raise(signal);
    // Reached only when the raised signal did not end the program.
    _exit(128 + signal);
}

} // namespace qdhost
