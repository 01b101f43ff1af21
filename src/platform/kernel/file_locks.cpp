// Locking byte ranges of open files: LockFileEx and UnlockFileEx. A lock belongs to the
// handle that took it, so two handles of one file (in one process or in two) exclude each
// other, and it goes when the handle is closed or its process ends, however it ends, as on
// Windows. Kept by the system as open-file-description locks (F_OFD_SETLK), which are
// released the same way; a range may lie beyond the end of the file.
#include "errno_map.h"
#include "open_files.h"

#include <qd/win32_result.h>

#include <fcntl.h>

#include <cerrno>

using qd::Fail;
using namespace qd::kernel;

namespace {

// Locks, or with F_UNLCK unlocks, the range the OVERLAPPED's offset starts; an error code.
DWORD SetRangeLock(HANDLE handle, short type, bool wait, DWORD lengthLow, DWORD lengthHigh,
                   LPOVERLAPPED overlapped) {
    auto file = ObjectFromHandle<OpenFile>(handle);
    if (!file)
        return ERROR_INVALID_HANDLE;
    uint64_t length = static_cast<uint64_t>(lengthHigh) << 32 | lengthLow;
    if (!overlapped || length == 0 || length > INT64_MAX)
        return ERROR_INVALID_PARAMETER;
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(static_cast<uint64_t>(overlapped->OffsetHigh) << 32 |
                                       overlapped->Offset);
    range.l_len = static_cast<off_t>(length);
    while (fcntl(file->fd(), wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) != 0) {
        if (errno == EINTR && wait)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return ERROR_LOCK_VIOLATION;
        return errno == EBADF ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno);
    }
    return ERROR_SUCCESS;
}

} // namespace

extern "C" {

BOOL WINAPI LockFileEx(HANDLE file, DWORD flags, DWORD, DWORD lengthLow, DWORD lengthHigh,
                       LPOVERLAPPED overlapped) {
    short type = (flags & LOCKFILE_EXCLUSIVE_LOCK) ? F_WRLCK : F_RDLCK;
    DWORD locked = SetRangeLock(file, type, !(flags & LOCKFILE_FAIL_IMMEDIATELY), lengthLow,
                                lengthHigh, overlapped);
    return locked == ERROR_SUCCESS ? TRUE : Fail(locked);
}

BOOL WINAPI UnlockFileEx(HANDLE file, DWORD, DWORD lengthLow, DWORD lengthHigh,
                         LPOVERLAPPED overlapped) {
    DWORD unlocked = SetRangeLock(file, F_UNLCK, false, lengthLow, lengthHigh, overlapped);
    return unlocked == ERROR_SUCCESS ? TRUE : Fail(unlocked);
}

} // extern "C"
