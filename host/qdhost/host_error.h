// The one kind of error qdhost reports: a line for standard error and the exit status that
// goes with it. Commands throw it; the program's entry prints it and exits.
#pragma once

#include <stdexcept>
#include <string>

namespace qdhost {

// Exit statuses of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1; // the command could not be done
inline constexpr int kExitUsage = 2;   // the command line asks for something that does not exist

class HostError : public std::runtime_error {
public:
    HostError(int exitStatus, const std::string& message)
        : std::runtime_error(message), exitStatus_(exitStatus) {}
    int exitStatus() const { return exitStatus_; }

private:
    int exitStatus_;
};

// A command line that names an unknown command, option, keyword or field, or a value out of
// its range.
inline HostError UsageError(const std::string& message) {
    return HostError(kExitUsage, message);
}

// A command that cannot be carried out: an unknown printer, an unreadable file, a device that
// does not answer, a plug-in that refuses.
inline HostError Failure(const std::string& message) {
    return HostError(kExitFailure, message);
}

} // namespace qdhost
