/*
 * Runs an external program through posix_spawnp with its three standard streams on pipes. One poll
 * loop feeds its input while collecting its output and error text, and the process is then waited
 * for. The pipes are opened close-on-exec, so only the dup2 copies reach the child. IsOnPath does
 * its own PATH search for an executable regular file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace qdhost {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
        read = ends[0];
        write = ends[1];
    }
};

// Feeds the input and drains both outputs at once, so that no pipe fills up.
void Exchange(int input, const std::string& text, int out, int err, ChildRun& run) {
    size_t fed = 0;
    // Empty input closes standard input at once, so the child sees end of file instead of waiting
    // for data.
    if (text.empty()) {
        close(input);
        input = -1;
    }
    while (out >= 0 || err >= 0) {
        // poll ignores entries with a negative descriptor, so closed streams drop out of the set.
        pollfd fds[3] = {{out, POLLIN, 0}, {err, POLLIN, 0}, {input, POLLOUT, 0}};
        poll(fds, 3, -1);
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            char buffer[65536];
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            // End of file or a read error closes that stream. The loop ends once both outputs are
            // closed, even with input left unfed.
            if (n <= 0) {
                close(fds[i].fd);
                (i == 0 ? out : err) = -1;
            } else {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<size_t>(n));
            }
        }
        if (input >= 0 && fds[2].revents) {
            ssize_t n = ::write(input, text.data() + fed, text.size() - fed);
            fed += n > 0 ? static_cast<size_t>(n) : 0;
            // A failed write, such as EPIPE now that SIGPIPE is ignored, stops the feeding rather
            // than retrying it.
            if (n <= 0 || fed == text.size()) {
                close(input);
                input = -1;
            }
        }
    }
    if (input >= 0)
        close(input);
}

} // namespace

ChildRun RunChild(const std::vector<std::string>& command, const std::string& input) {
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    // argv needs non-const char pointers, so it points into this copy, which must outlive the
    // spawn call.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copies of the child's ends; otherwise reads on out and err would never
    // see end of file.
    close(in.read);
    close(out.write);
    close(err.write);
    ChildRun run;
    if (spawned != 0) {
        close(in.write);
        close(out.read);
        close(err.read);
        run.err = "cannot start " + command[0];
        return run;
    }
    run.started = true;
    // A program that stops reading its input must not end this one.
    signal(SIGPIPE, SIG_IGN);
    Exchange(in.write, input, out.read, err.read, run);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program killed by a signal reports -1, not its signal number.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool IsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // Running until start passes the end tries the last folder, and an empty PATH entry gives
    // "/program". For "/usr/bin:/bin" it tries "/usr/bin/prog", then "/bin/prog".
    for (size_t start = 0; start <= folders.size();) {
        size_t end = std::min(folders.find(':', start), folders.size());
        std::string file = folders.substr(start, end - start) + "/" + program;
        struct stat status;
        if (stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            access(file.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace qdhost
