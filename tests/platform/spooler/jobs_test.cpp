// Jobs: a document's bytes in its spool file, the pages counted, GetJobW's answers while
// and after spooling, aborting, and job ids that go on after a restart.
#include "spooler_fixture.h"

using namespace qdtest;

namespace {

class JobsTest : public SpoolerTest {
protected:
    DWORD Start(HANDLE printer, const char16_t* document, const char16_t* output = nullptr) {
        DOC_INFO_1W doc = {const_cast<LPWSTR>(document), const_cast<LPWSTR>(output), nullptr};
        return StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));
    }

    static BOOL Write(HANDLE printer, const std::string& bytes) {
        DWORD written = 0;
        BOOL ok = WritePrinter(printer, const_cast<char*>(bytes.data()),
                               static_cast<DWORD>(bytes.size()), &written);
        EXPECT_EQ(written, ok ? bytes.size() : 0u);
        return ok;
    }

    std::vector<BYTE> Job(HANDLE printer, DWORD id, DWORD level) {
        return Fetch([&](LPBYTE b, DWORD size, LPDWORD needed) {
            return GetJobW(printer, id, level, b, size, needed);
        });
    }
};

TEST_F(JobsTest, ADocumentsBytesReachItsSpoolFile) {
    qd::SetCurrentUser(u"alice");
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    DWORD id = Start(printer, u"Report.doc");
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(StartPagePrinter(printer));
    ASSERT_TRUE(Write(printer, "\x1b%-12345X@PJL\r\n"));
    ASSERT_TRUE(EndPagePrinter(printer));
    ASSERT_TRUE(StartPagePrinter(printer));
    ASSERT_TRUE(Write(printer, std::string("%!PS\n\0binary", 12)));
    ASSERT_TRUE(EndPagePrinter(printer));

    std::vector<BYTE> spooling = Job(printer, id, 2);
    ASSERT_FALSE(spooling.empty());
    auto& info = *reinterpret_cast<JOB_INFO_2W*>(spooling.data());
    EXPECT_EQ(info.JobId, id);
    EXPECT_EQ(std::u16string(info.pUserName), u"alice");
    EXPECT_EQ(std::u16string(info.pDocument), u"Report.doc");
    EXPECT_EQ(std::u16string(info.pPrinterName), kPrinter);
    EXPECT_EQ(std::u16string(info.pDriverName), kDriver);
    EXPECT_EQ(std::u16string(info.pDatatype), u"RAW");
    EXPECT_EQ(info.Status, DWORD(JOB_STATUS_SPOOLING));
    EXPECT_EQ(info.TotalPages, 2u);
    EXPECT_EQ(info.Size, 27u);
    EXPECT_EQ(info.Position, 1u);
    ASSERT_NE(info.pDevMode, nullptr);
    EXPECT_EQ(info.pDevMode->dmPaperSize, DMPAPER_A4);

    ASSERT_TRUE(EndDocPrinter(printer));
    EXPECT_EQ(ReadHostFile(qd::JobSpoolFile(id)),
              std::string("\x1b%-12345X@PJL\r\n%!PS\n\0binary", 27));
    std::vector<BYTE> done = Job(printer, id, 1);
    auto& one = *reinterpret_cast<JOB_INFO_1W*>(done.data());
    EXPECT_EQ(one.Status, DWORD(JOB_STATUS_PRINTED));
    EXPECT_EQ(one.PagesPrinted, 2u);
    EXPECT_EQ(std::u16string(one.pUserName), u"alice");
}

TEST_F(JobsTest, CallsOutOfOrderAreRefused) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    EXPECT_FALSE(Write(printer, "x"));
    EXPECT_EQ(GetLastError(), ERROR_SPL_NO_STARTDOC);
    EXPECT_FALSE(StartPagePrinter(printer));
    EXPECT_FALSE(EndDocPrinter(printer));
    EXPECT_EQ(GetLastError(), ERROR_SPL_NO_STARTDOC);
    ASSERT_NE(Start(printer, u"one"), 0u);
    EXPECT_EQ(Start(printer, u"two"), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_STATE);
    DWORD needed;
    EXPECT_FALSE(GetJobW(printer, 999, 1, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(JobsTest, AbortingDeletesTheJobAndItsFile) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    DWORD id = Start(printer, u"gone");
    ASSERT_TRUE(Write(printer, "data"));
    ASSERT_TRUE(AbortPrinter(printer));
    EXPECT_EQ(ReadHostFile(qd::JobSpoolFile(id)), "");
    DWORD needed;
    EXPECT_FALSE(GetJobW(printer, id, 1, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(AbortPrinter(printer));
}

TEST_F(JobsTest, JobsAreListedAndIdsGoOnAfterARestart) {
    HANDLE first = Open(PRINTER_ACCESS_USE);
    HANDLE second = Open(PRINTER_ACCESS_USE);
    DWORD a = Start(first, u"a");
    DWORD b = Start(second, u"b");
    EXPECT_EQ(b, a + 1);
    EndDocPrinter(first);
    ASSERT_TRUE(ClosePrinter(second)); // closing a handle ends its document
    opened.pop_back();
    DWORD needed = 0, returned = 0;
    EXPECT_FALSE(EnumJobsW(first, 0, 10, 1, nullptr, 0, &needed, &returned));
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(EnumJobsW(first, 0, 10, 1, buffer.data(), needed, &needed, &returned));
    ASSERT_EQ(returned, 2u);
    auto* jobs = reinterpret_cast<JOB_INFO_1W*>(buffer.data());
    EXPECT_EQ(std::u16string(jobs[1].pDocument), u"b");
    EXPECT_EQ(jobs[1].Status, DWORD(JOB_STATUS_PRINTED));
    EXPECT_EQ(jobs[1].Position, 2u);

    qd::ResetProcessState();
    opened.clear();
    EXPECT_GT(Start(Open(PRINTER_ACCESS_USE), u"c"), b);
}

TEST_F(JobsTest, ADocumentMayNameItsOutputFile) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    DWORD id = Start(printer, u"to file", u"C:\\out.prn");
    Write(printer, "job stream");
    ASSERT_TRUE(EndDocPrinter(printer));
    EXPECT_EQ(ReadHostFile(root.path() + "/c/out.prn"), "job stream");
    EXPECT_EQ(ReadHostFile(qd::JobSpoolFile(id)), "job stream");
}

} // namespace
