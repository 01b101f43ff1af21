// A command stopped by a signal in good order. While a StopSignals lives, SIGINT, SIGTERM
// and SIGHUP only mark the program as stopped (one that was ignored when the object came
// stays ignored); the command finds the mark at its next step (ThrowIfStopped) and unwinds
// as on a failure, so that what it started ends: a job is aborted with its spool file, a job
// file half written is removed. The program then ends by the signal's default action
// (EndIfStopped), so that whoever started it sees it stopped by that signal. A second
// signal while the command unwinds ends the program at once.
#pragma once

#include <csignal>

namespace qdhost {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction saved_[3] = {};
};

// The signal that stopped the program; 0 while none came.
int StopSignal();
// Throws the error of a stopped command (exit status 128 + the signal's number, as a shell
// gives) when a signal came.
void ThrowIfStopped();
// Ends the program by the signal that stopped it, as the signal's default action ends a
// program; returns when none came.
void EndIfStopped();

} // namespace qdhost
