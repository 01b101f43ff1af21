// Files and folders through Windows paths: dispositions, access, sharing, the file pointer,
// copies and moves, byte-range locks, listings and the machine's folders, with Windows' errors.
#include <temp_root.h>

#include <qd/platform.h>
#include <windows.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

using namespace qdtest;

namespace {

// Tests open files through CreateFileW with no security attributes and no template. Host files are
// read straight from the state root to check what a Windows call left on disk.
class FilesTest : public RootedTest {
protected:
    HANDLE Open(const char16_t* path, DWORD access, DWORD share, DWORD disposition,
                DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
        return CreateFileW(path, access, share, nullptr, disposition, attributes, nullptr);
    }

    // Replaces the whole file, since CREATE_ALWAYS truncates, and shares nothing while writing. An
    // ASSERT failing here returns only from this helper, so the calling test goes on.
    void Write(const char16_t* path, const std::string& bytes) {
        HANDLE file = Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ASSERT_TRUE(
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        EXPECT_EQ(written, bytes.size());
        CloseHandle(file);
    }

    // Gives "<missing>" when the open fails, so a test can compare content and absence as one
    // string. The buffer is sized by GetFileSize and then cut to the bytes ReadFile actually
    // delivered.
    std::string Read(const char16_t* path) {
        HANDLE file = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        if (file == INVALID_HANDLE_VALUE)
            return "<missing>";
        std::string bytes(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
        bytes.resize(read);
        CloseHandle(file);
        return bytes;
    }

    // Maps a path relative to C: onto the host, so "WINDOWS/System32/XPPINFO.INF" becomes
    // root/c/WINDOWS/System32/XPPINFO.INF.
    std::string Host(const std::string& relative) { return root.path() + "/c/" + relative; }
};

// Host paths keep the case they were written with. The same file is then reached through a Windows
// path in other cases, and the C: tree lives under root/c.
TEST_F(FilesTest, WindowsPathsReachTheStateRootWithoutRegardToCase) {
    std::string record(616, '\x5a');
    Write(u"C:\\WINDOWS\\System32\\XPPINFO.INF", record);
    EXPECT_EQ(ReadHostFile(Host("WINDOWS/System32/XPPINFO.INF")), record);
    EXPECT_EQ(Read(u"c:\\windows\\SYSTEM32\\xppinfo.inf"), record);

    // Z: reaches the host file system itself, so Z: followed by the root's path lands beside the c
    // folder and not inside it.
    std::u16string zPath = u"Z:" + qd::ToUtf16(root.path()) + u"\\outside.txt";
    Write(zPath.c_str(), "host");
    EXPECT_EQ(ReadHostFile(root.path() + "/outside.txt"), "host");

    // A missing folder and a missing file in an existing folder give different errors. A UNC path
    // reports a missing path.
    EXPECT_EQ(Open(u"C:\\NoSuchFolder\\x.txt", GENERIC_READ, 0, OPEN_EXISTING),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(Open(u"C:\\WINDOWS\\nope.txt", GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Open(u"\\\\server\\share\\x", GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // Opening a folder as a file with CreateFileW is refused with access denied, not reported as
    // missing.
    EXPECT_EQ(Open(u"C:\\WINDOWS", GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, CreationDispositions) {
    struct Case {
        DWORD disposition;
        bool exists;
        DWORD error; // last error after the call
        bool opened;
        std::string after; // content afterwards
    } cases[] = {
        {CREATE_NEW, false, ERROR_SUCCESS, true, ""},
        {CREATE_NEW, true, ERROR_FILE_EXISTS, false, "old"},
        {CREATE_ALWAYS, false, ERROR_SUCCESS, true, ""},
        {CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, true, ""},
        {OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, false, "<missing>"},
        {OPEN_EXISTING, true, ERROR_SUCCESS, true, "old"},
        {OPEN_ALWAYS, false, ERROR_SUCCESS, true, ""},
        {OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, true, "old"},
        {TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, false, "<missing>"},
        {TRUNCATE_EXISTING, true, ERROR_SUCCESS, true, ""},
    };
    // Each case starts from a deleted file so that earlier cases leave nothing behind. The case's
    // disposition and existence flag are streamed into every failure message.
    for (auto& c : cases) {
        DeleteFileW(u"C:\\case.bin");
        if (c.exists)
            Write(u"C:\\case.bin", "old");
        // A sentinel error that no case expects. A case that expects ERROR_SUCCESS therefore
        // proves the call cleared the error itself and did not merely leave it alone.
        SetLastError(12345);
        HANDLE file = Open(u"C:\\case.bin", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opened) << c.disposition << " " << c.exists;
        EXPECT_EQ(GetLastError(), c.error) << c.disposition << " " << c.exists;
        // Called even when the open failed, so a bad handle must be harmless here.
        CloseHandle(file);
        EXPECT_EQ(Read(u"C:\\case.bin"), c.after) << c.disposition << " " << c.exists;
    }
    // Truncation needs write access, so TRUNCATE_EXISTING with only GENERIC_READ is refused as a
    // bad parameter, even though the file exists.
    EXPECT_EQ(Open(u"C:\\case.bin", GENERIC_READ, 0, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // 9 is none of the five creation dispositions.
    EXPECT_EQ(Open(u"C:\\case.bin", GENERIC_READ, 0, 9), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// A locked byte range belongs to its handle: another handle of the file, in this process or
// another, cannot lock it until the lock is given back, the handle closed or its process
// ended, killed or not. Ranges past the end of the file can be locked.
TEST_F(FilesTest, ByteRangeLocksBelongToTheirHandleUntilItOrItsProcessEnds) {
    // The file is empty, so every locked offset below lies past its end.
    Write(u"C:\\locks.bin", "");
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE first = Open(u"C:\\locks.bin", GENERIC_READ | GENERIC_WRITE, share, OPEN_EXISTING);
    HANDLE second = Open(u"C:\\locks.bin", GENERIC_READ | GENERIC_WRITE, share, OPEN_EXISTING);
    // FAIL_IMMEDIATELY makes a contested lock fail at once instead of waiting. Each call locks or
    // unlocks exactly one byte at the given offset.
    auto lock = [](HANDLE file, DWORD offset, DWORD flags = LOCKFILE_EXCLUSIVE_LOCK) {
        OVERLAPPED at = {};
        at.Offset = offset;
        return LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
    };
    auto unlock = [](HANDLE file, DWORD offset) {
        OVERLAPPED at = {};
        at.Offset = offset;
        return UnlockFileEx(file, 0, 1, 0, &at);
    };
    ASSERT_TRUE(lock(first, 5));
    EXPECT_FALSE(lock(second, 5));
    EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
    // A shared lock on the same byte is refused as well, because the first handle holds it
    // exclusively.
    EXPECT_FALSE(lock(second, 5, 0)) << "a shared lock";
    // Byte 6 does not overlap byte 5, so the second handle can take it.
    EXPECT_TRUE(lock(second, 6));
    EXPECT_TRUE(unlock(first, 5));
    EXPECT_TRUE(lock(second, 5));
    CloseHandle(second);
    // Byte 6 was held by the second handle; closing that handle released it.
    EXPECT_TRUE(lock(first, 6));

    // The child reports its lock result through the pipe and then pauses, so it keeps the lock
    // until it is killed.
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    pid_t holder = fork();
    if (holder == 0) {
        HANDLE own = Open(u"C:\\locks.bin", GENERIC_WRITE, share, OPEN_EXISTING);
        char locked = lock(own, 7) ? 'y' : 'n';
        if (write(told[1], &locked, 1) == 1)
            pause();
        // _exit skips the parent's atexit and test-framework teardown that the forked child
        // inherited.
        _exit(1);
    }
    char locked = 0;
    ASSERT_EQ(read(told[0], &locked, 1), 1);
    EXPECT_EQ(locked, 'y');
    EXPECT_FALSE(lock(first, 7));
    kill(holder, SIGKILL);
    // Waiting for the child ensures it has fully ended before the parent retries byte 7.
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(lock(first, 7));
    close(told[0]);
    close(told[1]);
    CloseHandle(first);

    HANDLE reader = Open(u"C:\\locks.bin", GENERIC_READ, share, OPEN_EXISTING);
    // A read-only handle may take a shared lock, but not an exclusive one.
    EXPECT_TRUE(lock(reader, 8, 0));
    EXPECT_FALSE(lock(reader, 9));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << "an exclusive lock needs writing";
    CloseHandle(reader);
}

TEST_F(FilesTest, SharingModesDecideWhoMayOpen) {
    Write(u"C:\\shared.txt", "data");
    // Share mode 0 shuts out every other open, however generous its own sharing, and deletion too.
    HANDLE exclusive = Open(u"C:\\shared.txt", GENERIC_WRITE, 0, OPEN_EXISTING);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    EXPECT_EQ(
        Open(u"C:\\SHARED.TXT", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
        INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(DeleteFileW(u"C:\\shared.txt"));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(exclusive);

    // Two readers that both share reading can coexist.
    HANDLE reader = Open(u"C:\\shared.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    HANDLE second = Open(u"C:\\shared.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    // A writer is refused because the open readers did not grant FILE_SHARE_WRITE. Being refused,
    // its CREATE_ALWAYS truncated nothing, as the later read shows.
    EXPECT_EQ(Open(u"C:\\shared.txt", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS),
              INVALID_HANDLE_VALUE); // a reader does not share writing
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(second);
    // Works while the reader is still open, because the reader shares reading.
    EXPECT_EQ(Read(u"C:\\shared.txt"), "data");

    qd::ResetProcessState(); // a restart closes every handle
    DWORD read;
    char byte;
    // The handle taken before the reset is now stale. With no handle holding the file, deleting it
    // succeeds.
    EXPECT_FALSE(ReadFile(reader, &byte, 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(DeleteFileW(u"C:\\shared.txt"));
    EXPECT_FALSE(CloseHandle(reader));
}

TEST_F(FilesTest, AccessRightsAndTheReadOnlyMark) {
    Write(u"C:\\r.txt", "abc");
    HANDLE reader = Open(u"C:\\r.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    // Preset to 7 to show that a refused write sets the count to 0.
    DWORD written = 7;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(written, 0u);
    CloseHandle(reader);

    ASSERT_TRUE(SetFileAttributesW(u"C:\\r.txt", FILE_ATTRIBUTE_READONLY));
    // The attributes report ARCHIVE as well as the READONLY just set.
    EXPECT_EQ(GetFileAttributesW(u"C:\\r.txt"),
              DWORD(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Open(u"C:\\r.txt", GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFileW(u"C:\\r.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // FILE_ATTRIBUTE_NORMAL clears the read-only mark, so the delete then succeeds.
    ASSERT_TRUE(SetFileAttributesW(u"C:\\r.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(u"C:\\r.txt"));
    EXPECT_EQ(GetFileAttributesW(u"C:\\r.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(u"C:\\WINDOWS"), DWORD(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FilesTest, FilePointerAndSizes) {
    Write(u"C:\\p.bin", "0123456789");
    HANDLE file = Open(u"C:\\p.bin", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
    // 10 bytes, 3 back from the end: the pointer moves to 7. The read of 4 then gets only the 3
    // bytes "789".
    EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 7u);
    char tail[4] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, tail, 4, &read, nullptr));
    EXPECT_EQ(std::string(tail, read), "789");
    ASSERT_TRUE(ReadFile(file, tail, 4, &read, nullptr)); // at the end: TRUE and nothing
    EXPECT_EQ(read, 0u);
    // The pointer is at 10, and 10 - 20 is negative, so the move is refused with
    // ERROR_NEGATIVE_SEEK.
    EXPECT_EQ(SetFilePointer(file, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    LONG high = 0;
    // With a high-part pointer passed, the high half of the new position comes back as 0.
    EXPECT_EQ(SetFilePointer(file, 4, &high, FILE_BEGIN), 4u);
    EXPECT_EQ(high, 0);
    // Cuts the file at the pointer, from 10 bytes to 4.
    ASSERT_TRUE(SetEndOfFile(file));
    LARGE_INTEGER size;
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 4);
    LARGE_INTEGER far, position;
    // 5 << 32 is beyond 32 bits and far past the end. It is accepted and reported back exactly.
    far.QuadPart = 5ll << 32;
    ASSERT_TRUE(SetFilePointerEx(file, far, &position, FILE_BEGIN));
    EXPECT_EQ(position.QuadPart, 5ll << 32);
    CloseHandle(file);
    // A handle value this test never opened.
    EXPECT_EQ(GetFileSize(reinterpret_cast<HANDLE>(0x4444), nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, CopyMoveDeleteAndFolders) {
    Write(u"C:\\a.txt", "A");
    Write(u"C:\\b.txt", "B");
    // When the target exists, CopyFileW and MoveFileExW give different errors: ERROR_FILE_EXISTS
    // for the copy, ERROR_ALREADY_EXISTS for the move.
    EXPECT_FALSE(CopyFileW(u"C:\\a.txt", u"C:\\b.txt", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_TRUE(CopyFileW(u"C:\\a.txt", u"C:\\b.txt", FALSE));
    EXPECT_EQ(Read(u"C:\\b.txt"), "A");
    EXPECT_FALSE(CopyFileW(u"C:\\none.txt", u"C:\\c.txt", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // b.txt is given back its own content, so the replacing move can be seen in it.
    Write(u"C:\\b.txt", "B");
    EXPECT_FALSE(MoveFileExW(u"C:\\a.txt", u"C:\\b.txt", 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileExW(u"C:\\a.txt", u"C:\\b.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Read(u"C:\\b.txt"), "A");
    EXPECT_EQ(Read(u"C:\\a.txt"), "<missing>");

    EXPECT_TRUE(CreateDirectoryW(u"C:\\Folder", nullptr));
    // Folder names clash without regard to case.
    EXPECT_FALSE(CreateDirectoryW(u"c:\\FOLDER", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // A missing parent folder is not created along the way.
    EXPECT_FALSE(CreateDirectoryW(u"C:\\Missing\\Inner", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(MoveFileW(u"C:\\b.txt", u"C:\\folder\\b.txt"));
    EXPECT_FALSE(RemoveDirectoryW(u"C:\\Folder"));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    // The ANSI form, in another case, deletes the file that was moved in.
    EXPECT_TRUE(DeleteFileA("C:\\FOLDER\\B.TXT"));
    EXPECT_FALSE(DeleteFileW(u"C:\\folder\\b.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(RemoveDirectoryW(u"C:\\Folder"));
}

TEST_F(FilesTest, ListingsMatchWildcardsWithoutRegardToCase) {
    CreateDirectoryW(u"C:\\List", nullptr);
    for (const char16_t* name :
         {u"C:\\List\\b.txt", u"C:\\List\\A.TXT", u"C:\\List\\c.dat", u"C:\\List\\README"})
        Write(name, "x");
    CreateDirectoryW(u"C:\\List\\sub", nullptr);
    // FindFirstFileW fills data with the first match. The loop then collects names until
    // FindNextFileW fails, which must leave ERROR_NO_MORE_FILES.
    auto list = [](const char16_t* pattern) {
        std::vector<std::u16string> names;
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(pattern, &data);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
            names.push_back(data.cFileName);
        while (FindNextFileW(find, &data));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(find));
        return names;
    };
    using Names = std::vector<std::u16string>;
    // Matching ignores case. Names come in alphabetical order without regard to case, with "." and
    // ".." first.
    EXPECT_EQ(list(u"C:\\list\\*.txt"), (Names{u"A.TXT", u"b.txt"}));
    EXPECT_EQ(list(u"C:\\List\\*"),
              (Names{u".", u"..", u"A.TXT", u"b.txt", u"c.dat", u"README", u"sub"}));
    // "*.*" also matches names without a dot, such as README and sub, so it lists the same as "*".
    EXPECT_EQ(list(u"C:\\List\\*.*"), list(u"C:\\List\\*"));
    // "?" stands for exactly one character, so only c.dat matches.
    EXPECT_EQ(list(u"C:\\List\\?.DAT"), (Names{u"c.dat"}));
    // A name with no wildcard matches in any case and comes back in its case on disk.
    EXPECT_EQ(list(u"C:\\List\\readme"), (Names{u"README"}));

    WIN32_FIND_DATAW data;
    // A search for a folder's own name returns the folder itself.
    HANDLE find = FindFirstFileW(u"C:\\List\\sub", &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(CloseHandle(find)); // a search closes with FindClose
    EXPECT_TRUE(FindClose(find));
    // No match in an existing folder is "file not found"; a missing folder is "path not found".
    EXPECT_EQ(FindFirstFileW(u"C:\\List\\*.doc", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileW(u"C:\\Nowhere\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, MachineFoldersExistAndAnswerTheirSizes) {
    WCHAR buffer[MAX_PATH];
    // "C:\WINDOWS\System32" has 19 characters. A size query, or a buffer of 19, returns 20, which
    // counts the terminator. Success returns 19, which does not.
    EXPECT_EQ(GetSystemDirectoryW(nullptr, 0), 20u);
    EXPECT_EQ(GetSystemDirectoryW(buffer, 19), 20u);
    EXPECT_EQ(GetSystemDirectoryW(buffer, MAX_PATH), 19u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\WINDOWS\\System32");
    char ansi[MAX_PATH];
    EXPECT_EQ(GetWindowsDirectoryA(ansi, MAX_PATH), 10u);
    EXPECT_EQ(std::string(ansi), "C:\\WINDOWS");
    // "C:\WINDOWS\Temp\" has 16 characters, including its trailing backslash.
    EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), 16u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\WINDOWS\\Temp\\");
    EXPECT_EQ(GetFileAttributesW(buffer), DWORD(FILE_ATTRIBUTE_DIRECTORY));

    WCHAR name[MAX_PATH];
    // With unique number 0, a name is chosen and an empty file created. Its name begins with the
    // folder's 16 characters and the 3-character prefix, 19 in all.
    UINT number = GetTempFileNameW(buffer, u"QDX", 0, name);
    ASSERT_NE(number, 0u);
    EXPECT_EQ(Read(name), "");
    EXPECT_EQ(std::u16string(name).substr(0, 19), u"C:\\WINDOWS\\Temp\\QDX");
    EXPECT_EQ(GetTempFileNameW(u"C:\\NoFolder", u"QDX", 0, name), 0u);
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    // A nonzero unique number is returned as given and written into the name as hex digits before
    // .TMP.
    EXPECT_EQ(GetTempFileNameW(buffer, u"QDX", 0x1AB, name), 0x1ABu);
    EXPECT_EQ(std::u16string(name), u"C:\\WINDOWS\\Temp\\QDX1AB.TMP");
}

} // namespace
