// Advisory locks on lock files beside the state files.
#include <qd/store_lock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

StoreLock::StoreLock(std::string lockPath) : path_(std::move(lockPath)) {}

StoreLock::~StoreLock() {
    if (fd_ >= 0)
        close(fd_);
}

DWORD StoreLock::Lock(bool exclusive) {
    if (fd_ < 0)
        fd_ = OpenLockFile(path_);
    if (fd_ < 0) {
        int error = errno;
        if (exclusive)
            return ErrorOfOpen(error);
        // A reader of a folder nobody may write, or of one that does not exist yet.
        fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return ERROR_SUCCESS;
    }
    while (flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0)
        if (errno != EINTR)
            return ERROR_LOCK_VIOLATION;
    return ERROR_SUCCESS;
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
