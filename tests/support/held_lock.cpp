/*
 * Keeps an exclusive flock on a file held by a forked child that stops itself once it holds it;
 * the lock lasts until LetGo kills and reaps the child.
 */
#include "held_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace qdtest {

HeldLock::HeldLock(const std::string& lockFile) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(lockFile).parent_path(), ignored);
    pid_t child = fork();
    if (child == 0) {
        int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 || flock(fd, LOCK_EX) != 0)
            _exit(1);
        raise(SIGSTOP);
        _exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid report the child's SIGSTOP; a child that exited instead leaves pid_
    // at -1, so LetGo does nothing.
    if (child > 0 && waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status))
        pid_ = child;
}

HeldLock::~HeldLock() {
    LetGo();
}

void HeldLock::LetGo() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace qdtest
