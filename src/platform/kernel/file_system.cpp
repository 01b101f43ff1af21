// Deleting, copying and moving files, folders and attributes, through Windows paths, with
// the sharing of open files and the read-only mark respected as on Windows.
#include "errno_map.h"
#include "file_paths.h"
#include "open_files.h"
#include "state_files.h"

#include <qd/persistence.h>
#include <qd/platform.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::kernel;

namespace {

// The host path and status of an existing file or folder; false with the last error set.
bool Existing(LPCWSTR path, std::string& host, struct stat& st) {
    // FilePath has already set the last error when it returns an empty path.
    host = FilePath(path);
    if (host.empty())
        return false;
    if (stat(host.c_str(), &st) != 0) {
        // A missing entry is told apart as a missing file in an existing folder or a missing
        // folder.
        SetLastError(errno == ENOENT ? MissingPathError(host) : ErrorFromErrno(errno));
        return false;
    }
    return true;
}

bool IsReadOnly(const struct stat& st) {
    // Read-only means the owner's write bit is clear, the bit that SetFileAttributesW changes.
    return (st.st_mode & S_IWUSR) == 0;
}

// Whether every open of the file allows what is asked (call under SharingLock()).
bool OpensAllow(const std::string& host, DWORD uses) {
    FileIdentity identity;
    // A file with no identity passes. All three share bits are passed as this request's sharing,
    // so only the share modes of the existing opens decide.
    return !IdentityOf(host, identity) ||
           SharingAllows(identity, uses, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

// Copies a file's bytes and mode into a new file that replaces the target atomically.
DWORD CopyContent(const std::string& from, const std::string& to, mode_t mode) {
    std::string bytes;
    // The whole source is read into memory. A missing source stays ERROR_FILE_NOT_FOUND, and any
    // other read error becomes ERROR_READ_FAULT.
    if (DWORD read = qd::ReadStateFile(from, bytes))
        return read == ERROR_FILE_NOT_FOUND ? ERROR_FILE_NOT_FOUND : ERROR_READ_FAULT;
    // The temporary file is made in the target's folder, so the final rename stays on one file
    // system and replaces the target in one step.
    std::string temporary = to + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    // Masking with 07777 keeps only the permission bits of st_mode and drops the file-type bits.
    bool ok = WriteAllAt(fd, bytes, 0) && fchmod(fd, mode & 07777) == 0;
    // errno is saved before close, which may overwrite it.
    int saved = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && std::rename(temporary.c_str(), to.c_str()) == 0)
        return ERROR_SUCCESS;
    DWORD error = ErrorFromErrno(ok ? errno : saved, ERROR_WRITE_FAULT);
    // On any failure the temporary file is removed, so the target is left unchanged.
    unlink(temporary.c_str());
    return error;
}

} // namespace

extern "C" {

BOOL WINAPI DeleteFileW(LPCWSTR fileName) {
    std::string host;
    struct stat st;
    if (!Existing(fileName, host, st))
        return FALSE;
    // Folders and read-only files are refused with ERROR_ACCESS_DENIED before any sharing check.
    if (S_ISDIR(st.st_mode) || IsReadOnly(st))
        return Fail(ERROR_ACCESS_DENIED);
    // The sharing lock is held from the check through unlink, so no open can come in between.
    std::lock_guard guard(SharingLock());
    if (!OpensAllow(host, kUseDelete))
        return Fail(ERROR_SHARING_VIOLATION);
    if (unlink(host.c_str()) != 0)
        return Fail(ErrorFromErrno(errno, ERROR_ACCESS_DENIED));
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName) {
    // A null name stays null, so DeleteFileW reports it through FilePath as ERROR_PATH_NOT_FOUND.
    std::u16string wide = fileName ? qd::FromAnsi(fileName) : u"";
    return DeleteFileW(fileName ? wide.c_str() : nullptr);
}

BOOL WINAPI CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
    std::string from, to;
    struct stat source, target;
    if (!Existing(existingFileName, from, source))
        return FALSE;
    if (S_ISDIR(source.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    to = FilePath(newFileName);
    if (to.empty())
        return FALSE;
    std::lock_guard guard(SharingLock());
    // An existing target is refused if failIfExists is set, if it is a folder or read-only, or if
    // an open of it denies write sharing.
    if (stat(to.c_str(), &target) == 0) {
        if (failIfExists)
            return Fail(ERROR_FILE_EXISTS);
        if (S_ISDIR(target.st_mode) || IsReadOnly(target))
            return Fail(ERROR_ACCESS_DENIED);
        if (!OpensAllow(to, kUseWrite))
            return Fail(ERROR_SHARING_VIOLATION);
    } else if (errno == ENOENT && MissingPathError(to) == ERROR_PATH_NOT_FOUND) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    // Reading the source needs every open of it to share reading.
    if (!OpensAllow(from, kUseRead))
        return Fail(ERROR_SHARING_VIOLATION);
    DWORD copied = CopyContent(from, to, source.st_mode);
    return copied == ERROR_SUCCESS ? TRUE : Fail(copied);
}

BOOL WINAPI MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
    // A null destination is rejected, and moves delayed until reboot are not supported.
    if (!newFileName || (flags & MOVEFILE_DELAY_UNTIL_REBOOT))
        return Fail(ERROR_INVALID_PARAMETER);
    std::string from, to;
    struct stat source, target;
    if (!Existing(existingFileName, from, source))
        return FALSE;
    to = FilePath(newFileName);
    if (to.empty())
        return FALSE;
    std::lock_guard guard(SharingLock());
    // Moving takes the source away from its path, so every open of the source must share delete
    // access.
    if (!OpensAllow(from, kUseDelete))
        return Fail(ERROR_SHARING_VIOLATION);
    // A move onto the same host path skips the exists check, and the rename of a path onto itself
    // then succeeds.
    if (stat(to.c_str(), &target) == 0 && to != from) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING))
            return Fail(ERROR_ALREADY_EXISTS);
        if (S_ISDIR(target.st_mode) || S_ISDIR(source.st_mode) || IsReadOnly(target))
            return Fail(ERROR_ACCESS_DENIED);
        if (!OpensAllow(to, kUseDelete))
            return Fail(ERROR_SHARING_VIOLATION);
    }
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return TRUE;
    // Only a move across devices falls through to copying.
    if (errno != EXDEV)
        return Fail(errno == ENOENT ? MissingPathError(to) : ErrorFromErrno(errno));
    // Folders are never copied across devices. Files are copied only with MOVEFILE_COPY_ALLOWED.
    if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source.st_mode))
        return Fail(ERROR_NOT_SAME_DEVICE);
    DWORD copied = CopyContent(from, to, source.st_mode);
    if (copied != ERROR_SUCCESS)
        return Fail(copied);
    // The source is removed only after the copy has succeeded, and a failure to remove it does not
    // fail the move.
    unlink(from.c_str());
    return TRUE;
}

BOOL WINAPI MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName) {
    // Plain MoveFileW allows the copy across devices.
    return MoveFileExW(existingFileName, newFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
    std::string host = FilePath(pathName);
    if (host.empty())
        return FALSE;
    // The new folder gets mode 0777, trimmed by the process umask.
    if (mkdir(host.c_str(), 0777) == 0)
        return TRUE;
    // An existing file or folder at the path both report ERROR_ALREADY_EXISTS, and ENOENT means
    // the parent is missing.
    if (errno == EEXIST)
        return Fail(ERROR_ALREADY_EXISTS);
    return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
}

BOOL WINAPI RemoveDirectoryW(LPCWSTR pathName) {
    std::string host;
    struct stat st;
    if (!Existing(pathName, host, st))
        return FALSE;
    // A path that is not a folder fails with ERROR_DIRECTORY. A folder that is not empty maps
    // through errno to ERROR_DIR_NOT_EMPTY.
    if (!S_ISDIR(st.st_mode))
        return Fail(ERROR_DIRECTORY);
    if (rmdir(host.c_str()) != 0)
        return Fail(ErrorFromErrno(errno));
    return TRUE;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR fileName) {
    std::string host;
    struct stat st;
    if (!Existing(fileName, host, st))
        return INVALID_FILE_ATTRIBUTES;
    // Only the directory, archive and read-only attributes are ever reported.
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (IsReadOnly(st))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

DWORD WINAPI GetFileAttributesA(LPCSTR fileName) {
    std::u16string wide = fileName ? qd::FromAnsi(fileName) : u"";
    return GetFileAttributesW(fileName ? wide.c_str() : nullptr);
}

BOOL WINAPI SetFileAttributesW(LPCWSTR fileName, DWORD attributes) {
    std::string host;
    struct stat st;
    if (!Existing(fileName, host, st))
        return FALSE;
    mode_t mode = st.st_mode & 07777;
    // Setting read-only clears all three write bits, but clearing it restores only the owner's.
    // For example, 0664 becomes 0444, and then 0644.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? mode & ~0222 : mode | S_IWUSR;
    if (chmod(host.c_str(), mode) != 0)
        return Fail(ErrorFromErrno(errno));
    return TRUE;
}

} // extern "C"
