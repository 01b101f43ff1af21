// Advisory locks on lock files beside the state files.
#include "lock_wait.h"

#include <qd/store_lock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace qd {
namespace {

// The error of a lock file that cannot be made, as the kernel's file calls answer it.
DWORD ErrorOfOpen(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EROFS:
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_OPEN_FAILED;
    }
}

// Opens the lock file, making it and its folder when missing; -1 with errno set (that of
// making the folder when it cannot be made).
int OpenLockFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) {
        errno = error.value();
        return -1;
    }
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

bool AnyThere(const std::vector<std::string>& files) {
    return std::any_of(files.begin(), files.end(),
                       [](const std::string& file) { return access(file.c_str(), F_OK) == 0; });
}

} // namespace

StoreLock::StoreLock(std::string lockPath, std::vector<std::string> stateFiles)
    : path_(std::move(lockPath)), stateFiles_(std::move(stateFiles)) {}

StoreLock::~StoreLock() {
    if (fd_ >= 0)
        close(fd_);
}

// Opens the lock file, made by a writer or for a state that is there: ERROR_SUCCESS (with no
// file open for a reader that goes without the lock) or the error of a writer.
DWORD StoreLock::Open(bool exclusive) {
    fd_ = open(path_.c_str(), O_RDWR | O_CLOEXEC);
    int error = errno;
    if (fd_ < 0 && error == ENOENT) {
        if (!exclusive && !AnyThere(stateFiles_))
            return ERROR_SUCCESS;
        fd_ = OpenLockFile(path_);
        error = errno;
    }
    if (fd_ >= 0)
        return ERROR_SUCCESS;
    if (exclusive)
        return ErrorOfOpen(error);
    // A reader of a folder nobody may write.
    fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    return ERROR_SUCCESS;
}

DWORD StoreLock::Lock(bool exclusive) {
    if (fd_ < 0) {
        if (DWORD opened = Open(exclusive))
            return opened;
        if (fd_ < 0)
            return ERROR_SUCCESS;
    }
    int operation = exclusive ? LOCK_EX : LOCK_SH;
    if (flock(fd_, operation | LOCK_NB) == 0)
        return ERROR_SUCCESS;
    if (errno != EWOULDBLOCK && errno != EINTR)
        return ERROR_LOCK_VIOLATION;
    return machine::WaitForLock(fd_, operation, path_);
}

void StoreLock::Unlock() {
    if (fd_ >= 0)
        flock(fd_, LOCK_UN);
}

std::string LockPathOf(const std::string& statePath) {
    std::string_view base = statePath;
    for (std::string_view end : {".json", ".journal"})
        if (base.ends_with(end)) {
            base.remove_suffix(end.size());
            break;
        }
    return std::string(base) + ".lock";
}

} // namespace qd
