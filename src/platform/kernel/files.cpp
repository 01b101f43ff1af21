// Opening, reading and writing files through Windows paths: creation dispositions, access
// and sharing, the file pointer and sizes, with Windows' errors.
#include "errno_map.h"
#include "file_paths.h"
#include "open_files.h"

#include <qd/platform.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::kernel;

namespace {

HANDLE FailHandle(DWORD error) {
    return qd::FailWith(error, INVALID_HANDLE_VALUE);
}

bool IsReadOnly(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

// Read plus write gives O_RDWR, and no data access at all gives O_RDONLY. Truncation is not asked
// of open; CreateFileW does it after the open succeeds.
int OpenFlags(DWORD uses, DWORD disposition, bool appendOnly) {
    int flags = O_CLOEXEC;
    if ((uses & kUseRead) && (uses & kUseWrite))
        flags |= O_RDWR;
    else if (uses & kUseWrite)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    // Every disposition but OPEN_EXISTING and TRUNCATE_EXISTING may create the file.
    if (disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING)
        flags |= O_CREAT;
    // O_EXCL makes open fail when the file exists, so CREATE_NEW cannot open an existing file.
    if (disposition == CREATE_NEW)
        flags |= O_EXCL;
    if (appendOnly)
        flags |= O_APPEND;
    return flags;
}

// Checks an existing file against the disposition, its read-only mark and the opens it has;
// ERROR_SUCCESS when it may be opened.
DWORD CheckExisting(const std::string& host, const struct stat& st, DWORD uses, DWORD share,
                    DWORD disposition) {
    if (S_ISDIR(st.st_mode))
        return ERROR_ACCESS_DENIED;
    // CREATE_NEW fails as soon as the file exists, before the read-only and sharing checks.
    if (disposition == CREATE_NEW)
        return ERROR_FILE_EXISTS;
    // Truncating counts as writing, for both the read-only mark and sharing. CREATE_ALWAYS with
    // read-only access is therefore still refused on a read-only file.
    bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    if (((uses & kUseWrite) || truncates) && IsReadOnly(st))
        return ERROR_ACCESS_DENIED;
    FileIdentity identity;
    // A file with no recorded identity has no opens to check against.
    if (IdentityOf(host, identity) &&
        !SharingAllows(identity, uses | (truncates ? kUseWrite : 0), share))
        return ERROR_SHARING_VIOLATION;
    return ERROR_SUCCESS;
}

std::shared_ptr<OpenFile> FileOf(HANDLE handle) {
    return ObjectFromHandle<OpenFile>(handle);
}

// The file of a read or write, checked for the access it needs and moved to the position
// an OVERLAPPED gives; null with the last error set. The count starts at 0.
std::shared_ptr<OpenFile> StartTransfer(HANDLE handle, bool write, LPOVERLAPPED overlapped,
                                        LPDWORD count) {
    // The count is zeroed first, so every failing call reports 0.
    if (count)
        *count = 0;
    auto file = FileOf(handle);
    if (!file)
        return nullptr;
    if (!(write ? file->CanWrite() : file->CanRead())) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // An OVERLAPPED offset moves the shared file pointer before a synchronous transfer.
    // Append-only writes skip it because O_APPEND writes at the end whatever the pointer.
    if (overlapped && !(write && file->appendOnly())) {
        // Offset 0x10 with OffsetHigh 1 gives 0x100000010.
        off_t offset = static_cast<off_t>(overlapped->Offset) |
                       static_cast<off_t>(overlapped->OffsetHigh) << 32;
        if (lseek(file->fd(), offset, SEEK_SET) < 0) {
            SetLastError(ErrorFromErrno(errno));
            return nullptr;
        }
    }
    return file;
}

// The new position of a move, or -1 with the last error set.
int64_t Seek(HANDLE handle, int64_t distance, DWORD method) {
    auto file = FileOf(handle);
    if (!file)
        return -1;
    int whence = method == FILE_BEGIN     ? SEEK_SET
                 : method == FILE_CURRENT ? SEEK_CUR
                 : method == FILE_END     ? SEEK_END
                                          : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // Relative moves fetch the current or end position first and then seek absolutely. With a size
    // of 100, FILE_END and -30 give 70. A distance of -130 gives ERROR_NEGATIVE_SEEK and leaves
    // the pointer unchanged.
    off_t base = whence == SEEK_SET ? 0 : lseek(file->fd(), 0, whence);
    if (base + distance < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return -1;
    }
    return lseek(file->fd(), base + distance, SEEK_SET);
}

int64_t SizeOf(HANDLE handle) {
    auto file = FileOf(handle);
    struct stat st;
    if (!file)
        return -1;
    if (fstat(file->fd(), &st) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return -1;
    }
    // The size comes from fstat of the open descriptor, so it counts writes made through this
    // handle.
    return st.st_size;
}

} // namespace

extern "C" {

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flagsAndAttributes,
                          HANDLE) {
    // FilePath has already set the last error when it returns an empty path.
    std::string host = FilePath(fileName);
    if (host.empty())
        return INVALID_HANDLE_VALUE;
    DWORD uses = UsesOfAccess(desiredAccess);
    // Dispositions outside CREATE_NEW..TRUNCATE_EXISTING are rejected, and truncating needs write
    // access.
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
        (disposition == TRUNCATE_EXISTING && !(uses & kUseWrite)))
        return FailHandle(ERROR_INVALID_PARAMETER);
    // FILE_APPEND_DATA alone means append-only. Any broader write right makes the handle an
    // ordinary writer.
    bool appendOnly = (desiredAccess & FILE_APPEND_DATA) &&
                      !(desiredAccess & (FILE_WRITE_DATA | GENERIC_WRITE | GENERIC_ALL));
    // The lock is held from the sharing check until the handle is added, so two opens cannot both
    // pass against each other.
    std::lock_guard guard(SharingLock());
    struct stat st;
    bool existed = stat(host.c_str(), &st) == 0;
    if (existed) {
        if (DWORD refused = CheckExisting(host, st, uses, shareMode, disposition))
            return FailHandle(refused);
    } else if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) {
        // A missing file for OPEN_EXISTING or TRUNCATE_EXISTING gives a file or path error,
        // depending on whether its folder exists.
        return FailHandle(MissingPathError(host));
    }
    // The read-only attribute only matters when this open creates the file; an existing file keeps
    // its mode.
    mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    int fd = open(host.c_str(), OpenFlags(uses, disposition, appendOnly), mode);
    if (fd < 0)
        return FailHandle(errno == ENOENT ? MissingPathError(host) : ErrorFromErrno(errno));
    bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    // Only a file that already existed is truncated. fstat then gives the identity of the file
    // actually opened, which sharing checks use from then on.
    if ((existed && truncates && ftruncate(fd, 0) != 0) || fstat(fd, &st) != 0) {
        DWORD error = ErrorFromErrno(errno);
        close(fd);
        return FailHandle(error);
    }
    auto file =
        std::make_shared<OpenFile>(fd, FileIdentity{st.st_dev, st.st_ino}, uses, shareMode, host,
                                   flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE, appendOnly);
    HANDLE handle = AddObject(std::move(file));
    // On success the last error is always set. ERROR_ALREADY_EXISTS marks CREATE_ALWAYS or
    // OPEN_ALWAYS finding the file; otherwise it is ERROR_SUCCESS.
    bool opened = existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(opened ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES security, DWORD disposition,
                          DWORD flagsAndAttributes, HANDLE templateFile) {
    std::u16string wide = fileName ? qd::FromAnsi(fileName) : u"";
    return CreateFileW(fileName ? wide.c_str() : nullptr, desiredAccess, shareMode, security,
                       disposition, flagsAndAttributes, templateFile);
}

BOOL WINAPI CloseHandle(HANDLE object) {
    if (object == GetCurrentProcess() || object == GetCurrentThread())
        return TRUE; // pseudo handles need no closing
    // Only objects whose ClosedByCloseHandle answers true are removed by this call.
    return RemoveAnyObject(object, [](const KernelObject& o) { return o.ClosedByCloseHandle(); });
}

BOOL WINAPI ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read,
                     LPOVERLAPPED overlapped) {
    auto file = StartTransfer(handle, false, overlapped, read);
    if (!file)
        return FALSE;
    DWORD done = 0;
    // The read loops until toRead bytes arrive or the end of file, and retries on EINTR. A short
    // count therefore means the end was reached.
    while (done < toRead) {
        ssize_t n = ::read(file->fd(), static_cast<BYTE*>(buffer) + done, toRead - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(ErrorFromErrno(errno, ERROR_READ_FAULT));
        // At the end of file the call still succeeds, and a count of 0 is how the caller sees the
        // end.
        if (n == 0)
            break;
        done += static_cast<DWORD>(n);
    }
    if (read)
        *read = done;
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written,
                      LPOVERLAPPED overlapped) {
    auto file = StartTransfer(handle, true, overlapped, written);
    if (!file)
        return FALSE;
    DWORD done = 0;
    while (done < toWrite) {
        ssize_t n = ::write(file->fd(), static_cast<const BYTE*>(buffer) + done, toWrite - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that moves no bytes is a failure. The count written so far is reported before
        // failing.
        if (n <= 0) {
            if (written)
                *written = done;
            return Fail(ErrorFromErrno(errno, ERROR_WRITE_FAULT));
        }
        done += static_cast<DWORD>(n);
    }
    if (written)
        *written = done;
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD method) {
    // The low part is cast to DWORD so it is not sign-extended. -1 with a high part of 0 gives
    // 0xFFFFFFFF, not -1. Without a high part, distance is signed, so -1 moves back one byte.
    int64_t move = distanceHigh ? static_cast<int64_t>(static_cast<uint64_t>(*distanceHigh) << 32 |
                                                       static_cast<DWORD>(distance))
                                : distance;
    int64_t position = Seek(handle, move, method);
    if (position < 0)
        return INVALID_SET_FILE_POINTER;
    if (distanceHigh)
        *distanceHigh = static_cast<LONG>(position >> 32);
    else if (position > 0xFFFFFFFFll) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // A position whose low part looks like the failure value is told apart by the last error.
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(position);
}

BOOL WINAPI SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                             DWORD method) {
    int64_t position = Seek(handle, distance.QuadPart, method);
    if (position < 0)
        return FALSE;
    if (newPosition)
        newPosition->QuadPart = position;
    return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
    int64_t size = SizeOf(handle);
    if (size < 0)
        return INVALID_FILE_SIZE;
    if (sizeHigh)
        *sizeHigh = static_cast<DWORD>(size >> 32);
    // A size whose low part equals INVALID_FILE_SIZE is told apart from failure by NO_ERROR.
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(size);
}

BOOL WINAPI GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size) {
    int64_t bytes = SizeOf(handle);
    if (bytes < 0)
        return FALSE;
    size->QuadPart = bytes;
    return TRUE;
}

BOOL WINAPI SetEndOfFile(HANDLE handle) {
    auto file = FileOf(handle);
    if (!file)
        return FALSE;
    if (!file->CanWrite())
        return Fail(ERROR_ACCESS_DENIED);
    // ftruncate at the current pointer cuts the file there. A pointer past the end extends the
    // file with zero bytes.
    off_t position = lseek(file->fd(), 0, SEEK_CUR);
    if (ftruncate(file->fd(), position) != 0)
        return Fail(ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE handle) {
    auto file = FileOf(handle);
    if (!file)
        return FALSE;
    // fsync pushes this file's data to the disk before the call returns.
    if (fsync(file->fd()) != 0)
        return Fail(ErrorFromErrno(errno, ERROR_WRITE_FAULT));
    return TRUE;
}

} // extern "C"
