// Spool files of jobs. A process takes JobIdLock() alone for the whole of a job's start, so
// that no two processes read the same last id, and for the check and deletion of a job's
// file, so that no other job's file can take its place in between. The file is created
// only when it is not there yet, whichever process or earlier run made one at that path.
#include "job_spool_files.h"

#include "job_ids.h"
#include "spool_folders.h"

#include <qd/platform.h>
#include <qd/state_problems.h>
#include <qd/win32_result.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qd::spooler {
namespace {

std::string HostSpoolFile(DWORD id) {
    return HostPathFromWindows(SpoolFileOf(id));
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens a new job's spool file for reading and takes its shared lock; the hold, or one
// without a file when either fails. Nobody else may hold the new file's lock: the
// processes that look for files nobody holds do so under JobIdLock(), as the job does.
SpoolFileHold HoldSpoolFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) != 0) {
        close(fd);
        fd = -1;
    }
    return SpoolFileHold(fd);
}

// Deletes a spool file that no job holds. A file that a job holds, or that cannot be
// opened, looked at and locked (not a file: no job's), stays.
void DeleteUnheldFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened, present;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(path.c_str(), &present) == 0 && SameFile(opened, present) &&
        unlink(path.c_str()) != 0 && errno != ENOENT)
        ReportStateProblem(path + ": the spool file of a job that ended with its process " +
                               "cannot be deleted: " + std::strerror(errno),
                           false, {path});
    close(fd);
}

// Deletes the spool files of the folder that no job holds: files of jobs whose processes
// died.
void DeleteUnheldSpoolFiles() {
    for (const std::string& name : SpoolFileNames())
        DeleteUnheldFile(HostSpoolFolder() + "/" + name);
}

// Creates the spool file of the first id after `last` that has none; its handle, or
// INVALID_HANDLE_VALUE with the last error set.
HANDLE CreateFirstFreeFile(DWORD last, DWORD& id) {
    HANDLE file = INVALID_HANDLE_VALUE;
    id = last;
    do {
        id = IdAfter(id);
        file = CreateFileW(SpoolFileOf(id).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    } while (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
    return file;
}

} // namespace

SpoolFileHold::~SpoolFileHold() {
    if (fd_ >= 0)
        close(fd_);
}

bool CreateJobFile(JobFile& file) {
    StoreLock lock = JobIdLock();
    StoreLockHold hold(lock, true);
    if (hold.error())
        return Fail(hold.error());
    DWORD last = 0;
    if (DWORD refused = ReadLastJobId(last))
        return Fail(refused);
    DeleteUnheldSpoolFiles();
    DWORD id = 0;
    HANDLE handle = CreateFirstFreeFile(last, id);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    SpoolFileHold held = HoldSpoolFile(HostSpoolFile(id));
    DWORD error = held.fd() >= 0 ? RecordJobId(id) : ERROR_OPEN_FAILED;
    if (error) {
        CloseHandle(handle);
        DeleteFileW(SpoolFileOf(id).c_str());
        return Fail(error);
    }
    file = {id, handle, std::move(held)};
    return true;
}

DWORD DeleteJobFile(DWORD id, const SpoolFileHold& hold) {
    StoreLock lock = JobIdLock();
    StoreLockHold locked(lock, true);
    if (locked.error())
        return locked.error();
    struct stat present, held;
    if (stat(HostSpoolFile(id).c_str(), &present) != 0) // gone, or a folder the spooler may not see
        return errno == ENOENT ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    if (fstat(hold.fd(), &held) != 0 || !SameFile(present, held))
        return ERROR_SUCCESS;
    if (!DeleteFileW(SpoolFileOf(id).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return GetLastError();
    return ERROR_SUCCESS;
}

} // namespace qd::spooler
