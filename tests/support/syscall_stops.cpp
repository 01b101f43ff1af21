/*
 * Holds a traced child at the entry of a chosen system call: the constructor seizes and stops it,
 * RunUntil steps it from syscall stop to syscall stop asking a predicate about each entry, and
 * Text reads a path from its memory while it is stopped.
 */
#include "syscall_stops.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace qdtest {
namespace {

// A syscall stop as PTRACE_O_TRACESYSGOOD marks it.
constexpr int kSyscallStop = SIGTRAP | 0x80;

} // namespace

SyscallStops::SyscallStops(pid_t pid) : pid_(pid) {
    // EXITKILL kills the program if the tracer exits while attached; TRACESYSGOOD sets 0x80 in
    // syscall stops to tell them from a real SIGTRAP.
    long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL;
    if (ptrace(PTRACE_SEIZE, pid, nullptr, options) != 0) {
        failure_ = std::string("tracing is not permitted here: ") + std::strerror(errno);
        return;
    }
    traced_ = true;
    // Seizing does not stop the program; the interrupt and wait put it in a stop so the first
    // PTRACE_SYSCALL in RunUntil can resume it.
    ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr);
    waitpid(pid, &status_, 0);
}

SyscallStops::~SyscallStops() {
    if (traced_)
        ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
}

bool SyscallStops::RunUntil(const std::function<bool(const SyscallEntry&)>& wanted) {
    int pass = 0; // a signal that stopped the program goes on to it
    while (traced_) {
        if (ptrace(PTRACE_SYSCALL, pid_, nullptr, pass) != 0 || waitpid(pid_, &status_, 0) != pid_)
            break;
        pass = 0;
        if (WIFEXITED(status_) || WIFSIGNALED(status_))
            break;
        if (WSTOPSIG(status_) != kSyscallStop) {
            // The bits above 16 hold a ptrace event number; a plain signal stop has none there,
            // and its signal is handed back with the next resume instead of being swallowed.
            if (status_ >> 16 == 0) // not an event stop: the program got this signal
                pass = WSTOPSIG(status_);
            continue;
        }
        __ptrace_syscall_info info = {};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        SyscallEntry entry = {static_cast<long>(info.entry.nr), {}};
        std::memcpy(entry.arguments, info.entry.args, sizeof entry.arguments);
        if (wanted(entry))
            return true;
    }
    traced_ = false;
    return false;
}

std::string SyscallStops::Text(uint64_t address) const {
    std::string memory = "/proc/" + std::to_string(pid_) + "/mem";
    int fd = open(memory.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "";
    char buffer[4096] = {};
    ssize_t read = pread(fd, buffer, sizeof buffer - 1, static_cast<off_t>(address));
    close(fd);
    // The buffer is zeroed and read one byte short, so the string ends at the first null or after
    // 4095 bytes.
    return read > 0 ? std::string(buffer) : "";
}

std::function<bool(const SyscallEntry&)> RenameTo(const SyscallStops& stops,
                                                  const std::string& tail) {
    return [&stops, tail](const SyscallEntry& call) {
        // The destination path is argument 1 of rename and argument 3 of renameat and renameat2.
        int target = call.number == SYS_rename                                     ? 1
                     : call.number == SYS_renameat || call.number == SYS_renameat2 ? 3
                                                                                   : -1;
        if (target < 0)
            return false;
        std::string path = stops.Text(call.arguments[target]);
        return path.size() >= tail.size() &&
               path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    };
}

} // namespace qdtest
