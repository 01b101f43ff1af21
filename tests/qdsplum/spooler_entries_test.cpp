// The spooler's calls around a job: data reaches the job unchanged, only live handles are
// accepted, and a job-information file that cannot be replaced never stops the job.
#include "spool_hook_fixture.h"

#include <common/xpp_info_record.h>

#include <gmock/gmock.h>

#include <filesystem>

using namespace qdtest;

namespace {

class SpoolerEntriesTest : public SpoolHookTest {
protected:
    // The entry takes a non-const pointer, hence the cast.
    BOOL Write(HANDLE handle, const std::string& bytes, DWORD* written) {
        return writePrinter(handle, const_cast<char*>(bytes.data()),
                            static_cast<DWORD>(bytes.size()), written);
    }

    // Temporary files left in the system folder.
    static std::vector<std::string> LeftOverTemporaries() {
        // Collects the names ending in ".TMP" in the host folder behind C:\WINDOWS\System32.
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(
                 qd::HostPathFromWindows(u"C:\\WINDOWS\\System32"))) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".TMP"))
                names.push_back(name);
        }
        return names;
    }

    // Starts a document through the hook and writes to it: the job goes on.
    void PrintThrough(const std::u16string& document) {
        // Writes five bytes through the hook and checks that the job's spool file holds exactly
        // them after EndDocPrinter, which shows the job completed.
        HANDLE printer = nullptr;
        DWORD id = StartJob(&printer, document);
        HANDLE handle = StartDoc(printer, id);
        ASSERT_NE(handle, nullptr);
        DWORD written = 0;
        EXPECT_TRUE(Write(handle, "%!PS\n", &written));
        EXPECT_EQ(written, 5u);
        EXPECT_TRUE(closeDoc(handle));
        EXPECT_TRUE(EndDocPrinter(printer));
        EXPECT_EQ(ReadHostFile(qd::JobSpoolFile(id)), "%!PS\n");
    }
};

TEST_F(SpoolerEntriesTest, DataPassesThroughUnchanged) {
    HANDLE printer = nullptr;
    DWORD id = StartJob(&printer, u"Report.doc");
    HANDLE handle = StartDoc(printer, id);
    std::string pjl = "\x1b%-12345X@PJL JOB\r\n";
    // The explicit length of 11 keeps the embedded NUL and the bytes after it.
    std::string binary("%!PS\n\0\x01\xff\r\n\x1b", 11);
    DWORD written = 0;
    EXPECT_TRUE(startPage(handle));
    EXPECT_TRUE(Write(handle, pjl, &written));
    EXPECT_EQ(written, pjl.size());
    EXPECT_TRUE(endPage(handle));
    EXPECT_TRUE(startPage(handle));
    EXPECT_TRUE(Write(handle, binary, &written));
    EXPECT_EQ(written, binary.size());
    EXPECT_TRUE(endPage(handle));
    EXPECT_TRUE(endDoc(handle));
    EXPECT_TRUE(closeDoc(handle));
    ASSERT_TRUE(EndDocPrinter(printer));
    // Both pages' writes arrive in order, with nothing added or removed.
    EXPECT_EQ(ReadHostFile(qd::JobSpoolFile(id)), pjl + binary);
}

TEST_F(SpoolerEntriesTest, TheSpoolersAnswerForAWriteItRefuses) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    HANDLE handle = StartDoc(printer, 4711); // no document started on the printer handle
    // Seeded with 7 so the check shows the hook reports zero bytes on a refused write.
    DWORD written = 7;
    EXPECT_FALSE(Write(handle, "data", &written));
    // The spooler's own error comes back to the caller.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SPL_NO_STARTDOC));
    EXPECT_EQ(written, 0u);
    // A document whose write was refused can still be aborted and closed.
    EXPECT_TRUE(abortDoc(handle));
    EXPECT_TRUE(closeDoc(handle));
}

TEST_F(SpoolerEntriesTest, OnlyLiveHandlesAreAccepted) {
    HANDLE printer = nullptr;
    DWORD id = StartJob(&printer, u"Report.doc");
    HANDLE handle = StartDoc(printer, id);
    // A live handle points at a block starting with "GSRD".
    EXPECT_EQ(std::string(static_cast<const char*>(handle), 4), "GSRD");
    EXPECT_TRUE(closeDoc(handle));

    // A closed handle, null, and a block that merely looks like a handle.
    struct {
        // The lookalike copies the signature and the live printer handle, yet it is refused below,
        // so a matching block alone is not accepted.
        char signature[4] = {'G', 'S', 'R', 'D'};
        HANDLE printer;
        DWORD jobId = 1;
        HANDLE file = nullptr;
    } lookalike;
    lookalike.printer = printer;
    // The first handle is the one closed just above.
    for (HANDLE bad : {handle, static_cast<HANDLE>(nullptr), static_cast<HANDLE>(&lookalike)}) {
        DWORD written = 7;
        // Clearing the error first shows that the hook set ERROR_INVALID_HANDLE itself.
        SetLastError(0);
        EXPECT_FALSE(Write(bad, "data", &written));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(written, 0u);
        SetLastError(0);
        EXPECT_FALSE(closeDoc(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    EXPECT_TRUE(EndDocPrinter(printer));
    // Nothing was written through the hook, so the job's file stays empty.
    EXPECT_EQ(ReadHostFile(qd::JobSpoolFile(id)), "");
}

TEST_F(SpoolerEntriesTest, AFileThatCannotBeReplacedDoesNotStopTheJob) {
    PrintDocument(u"Earlier");
    std::string earlier = InfoFileBytes();
    // Reference bytes that each failed replacement below must leave untouched.
    ASSERT_EQ(earlier.size(), sizeof(XppInfoFile));

    // Another writer holds the file open without sharing.
    HANDLE holder = CreateFileW(kInfoFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // Share mode 0: no other open of the file can succeed while this handle lives.
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    PrintThrough(u"While held");
    CloseHandle(holder);
    EXPECT_EQ(InfoFileBytes(), earlier);

    // The file is read-only.
    ASSERT_TRUE(SetFileAttributesW(kInfoFile, FILE_ATTRIBUTE_READONLY));
    PrintThrough(u"Read-only");
    EXPECT_EQ(InfoFileBytes(), earlier);
    // Cleared again so that DeleteFileW below can remove the file, which Windows refuses for
    // read-only files.
    ASSERT_TRUE(SetFileAttributesW(kInfoFile, FILE_ATTRIBUTE_NORMAL));

    // A folder stands in its place.
    ASSERT_TRUE(DeleteFileW(kInfoFile));
    ASSERT_TRUE(CreateDirectoryW(kInfoFile, nullptr));
    PrintThrough(u"Folder");
    EXPECT_EQ(GetFileAttributesW(kInfoFile) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // However the hook tried to write, no .TMP file is left behind.
    EXPECT_THAT(LeftOverTemporaries(), ::testing::IsEmpty());
}

} // namespace
