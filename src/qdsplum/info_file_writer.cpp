/*
 * Carries out the writer protocol on the lock file. The constructor names the temporary file after
 * the thread id and tries to take that id's byte, RemoveLeftovers deletes each temporary file
 * whose byte it can take, and the destructor gives the byte back. Every byte lock is tried without
 * waiting; the constructor's retries are the only wait.
 */
#include "info_file_writer.h"

namespace {

constexpr WCHAR kLockFileName[] = u"XPPINFO.LCK";
constexpr WCHAR kTemporaryPattern[] = u"XPP%08X.TMP";
constexpr WCHAR kTemporarySearch[] = u"XPP*.TMP";
// "XPP", eight hexadecimal digits from kIdAt, ".TMP" from kSuffixAt.
constexpr int kTemporaryChars = 15;
constexpr int kIdAt = 3;
constexpr int kSuffixAt = 11;
constexpr int kByteTries = 100;
constexpr DWORD kByteTryPause = 10; // milliseconds

// The writer id a temporary file's name holds; false for any other name.
bool IdOfTemporary(const WCHAR* name, DWORD* id) {
    // A name of any other length, prefix or suffix is not a temporary file.
    if (lstrlenW(name) != kTemporaryChars || name[0] != u'X' || name[1] != u'P' ||
        name[2] != u'P' || lstrcmpW(name + kSuffixAt, u".TMP") != 0)
        return false;
    DWORD value = 0;
    for (int i = kIdAt; i < kSuffixAt; ++i) {
        WCHAR c = name[i];
        // Only upper-case hex digits are accepted, as %08X writes them; a lower-case one ends the
        // parse with false.
        DWORD digit = c >= u'0' && c <= u'9'   ? c - u'0'
                      : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                               : 16;
        if (digit == 16)
            return false;
        // For example, XPP0000001A.TMP yields 0x1A, which is 26.
        value = value << 4 | digit;
    }
    *id = value;
    return true;
}

// The folder and a name in it, when they fit a path.
bool Join(const WCHAR* folder, const WCHAR* name, WCHAR (&path)[MAX_PATH]) {
    // The test is >= because the terminating null needs one more character.
    if (lstrlenW(folder) + lstrlenW(name) >= MAX_PATH)
        return false;
    lstrcpyW(path, folder);
    lstrcatW(path, name);
    return true;
}

// A writer's byte lies in the lock file at the offset equal to its id.
OVERLAPPED ByteOf(DWORD id) {
    OVERLAPPED at = {};
    at.Offset = id;
    return at;
}

} // namespace

InfoFileWriter::InfoFileWriter(const WCHAR* folder) : id_(GetCurrentThreadId()) {
    WCHAR name[kTemporaryChars + 1];
    wsprintfW(name, kTemporaryPattern, id_);
    WCHAR lockPath[MAX_PATH];
    if (!Join(folder, name, temporary_) || !Join(folder, kLockFileName, lockPath))
        return;
    lstrcpyW(folder_, folder);
    lock_ = CreateFileW(lockPath, GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The loop stops on the first byte taken, after 100 failed tries, or at once when the lock
    // file did not open.
    for (int tried = 0; lock_ != INVALID_HANDLE_VALUE && !held_ && tried < kByteTries; ++tried) {
        held_ = TakeByte(id_);
        if (!held_)
            Sleep(kByteTryPause);
    }
}

InfoFileWriter::~InfoFileWriter() {
    if (held_)
        GiveByte(id_);
    if (lock_ != INVALID_HANDLE_VALUE)
        CloseHandle(lock_);
}

BOOL InfoFileWriter::TakeByte(DWORD id) const {
    OVERLAPPED at = ByteOf(id);
    return LockFileEx(lock_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

void InfoFileWriter::GiveByte(DWORD id) const {
    OVERLAPPED at = ByteOf(id);
    UnlockFileEx(lock_, 0, 1, 0, &at);
}

void InfoFileWriter::RemoveLeftovers() const {
    WCHAR search[MAX_PATH], path[MAX_PATH];
    WIN32_FIND_DATAW found;
    if (!held_ || !Join(folder_, kTemporarySearch, search))
        return;
    HANDLE files = FindFirstFileW(search, &found);
    if (files == INVALID_HANDLE_VALUE)
        return;
    do {
        DWORD id = 0;
        // The writer's own file, names that do not parse, and files whose byte another writer
        // holds are passed over.
        if (!IdOfTemporary(found.cFileName, &id) || id == id_ || !TakeByte(id))
            continue;
        if (Join(folder_, found.cFileName, path))
            DeleteFileW(path);
        GiveByte(id);
    } while (FindNextFileW(files, &found));
    FindClose(files);
}
