// Spool files of jobs. A process takes JobIdLock() alone for the whole of a job's start, so
// that no two processes read the same last id, and for the check and deletion of a job's
// file, so that no other job's file can take its place in between. The file is created
// only when it is not there yet, whichever process or earlier run made one at that path.
#include "job_spool_files.h"

#include "job_ids.h"
#include "spool_folders.h"

#include <qd/platform.h>
#include <qd/win32_result.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qd::spooler {
namespace {

std::string HostSpoolFile(DWORD id) {
    return HostPathFromWindows(SpoolFileOf(id));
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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
    DWORD id = 0;
    HANDLE handle = CreateFirstFreeFile(LastJobId(), id);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    SpoolFileHold held(open(HostSpoolFile(id).c_str(), O_RDONLY | O_CLOEXEC));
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
