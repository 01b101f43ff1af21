// Jobs: a document's bytes in its spool file, whatever the sizes of its writes, the pages
// counted, GetJobW's answers while and after spooling, a spool file that refuses bytes,
// aborting, deleting a printed job, a spool file that cannot be deleted, and job ids that go
// on after a restart, also once the spool files are gone, past every spool file present and
// from a damaged id file, which is said. Jobs of many processes at once each get an id and a
// spool file of their own, a job deletes no spool file but the one it made while that job
// lives, and the next job deletes the files of jobs whose processes ended.
#include "spooler_fixture.h"

#include <qd/state_problems.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>

using namespace qdtest;

namespace {

// Bytes that tell each write and each position apart.
std::string Pattern(size_t size, size_t seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + seed * 7) & 0xFF);
    return bytes;
}

// Files of this process grow no larger than a limit while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = {limit, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ = {};
    void (*previous_)(int) = nullptr;
};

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

struct WritesCase {
    const char* name;
    std::vector<size_t> sizes;
    bool closed; // the document ends by closing the handle instead of EndDocPrinter
};

TEST_F(JobsTest, WritesOfEverySizeReachTheSpoolFileWholeAndInOrder) {
    const WritesCase cases[] = {
        {"many small writes", std::vector<size_t>(3000, 37), false},
        {"a large write between small ones", {10, 200000, 10}, false},
        {"writes around the gathered size", {65535, 1, 65536, 65537, 0, 3}, false},
        {"small writes, the handle closed", {100, 70000, 5}, true},
    };
    for (const WritesCase& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE printer = Open(PRINTER_ACCESS_USE);
        DWORD id = Start(printer, u"sizes");
        ASSERT_NE(id, 0u);
        std::string expected;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            std::string bytes = Pattern(c.sizes[i], i);
            ASSERT_TRUE(Write(printer, bytes)) << "write " << i;
            expected += bytes;
        }
        std::vector<BYTE> spooling = Job(printer, id, 2);
        ASSERT_FALSE(spooling.empty());
        EXPECT_EQ(reinterpret_cast<JOB_INFO_2W*>(spooling.data())->Size, expected.size());
        if (c.closed) {
            ASSERT_TRUE(ClosePrinter(printer));
            opened.pop_back();
        } else {
            ASSERT_TRUE(EndDocPrinter(printer));
        }
        EXPECT_TRUE(ReadHostFile(qd::JobSpoolFile(id)) == expected) << "the spool file differs";
    }
}

TEST_F(JobsTest, ASpoolFileThatRefusesBytesFailsTheWriteOrTheEnd) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    FileSizeLimit limit(100000);
    DWORD id = Start(printer, u"gathered");
    ASSERT_NE(id, 0u);
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(Write(printer, Pattern(1000, i))) << "write " << i;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(EndDocPrinter(printer)) << "the last bytes never reached the file";
    EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS));
    std::vector<BYTE> ended = Job(printer, id, 1);
    ASSERT_FALSE(ended.empty());
    EXPECT_TRUE(reinterpret_cast<JOB_INFO_1W*>(ended.data())->Status & JOB_STATUS_ERROR);

    ASSERT_NE(Start(printer, u"direct"), 0u);
    std::string large = Pattern(200000, 1);
    DWORD written = 0;
    EXPECT_FALSE(WritePrinter(printer, large.data(), static_cast<DWORD>(large.size()), &written));
    EXPECT_LT(written, large.size());
    ASSERT_TRUE(AbortPrinter(printer));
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

// The lock file of the job ids is replaced by a folder, so no spool file can be deleted:
// the abort fails with the error and ends the job all the same, deleting a printed job fails
// and keeps it. Once the lock can be taken again, the next job deletes the file of the
// aborted job, which nobody holds, and the printed job still deletes its own.
TEST_F(JobsTest, AJobWhoseFileCannotBeDeletedFailsAndTheNextJobDeletesTheFile) {
    std::string lock = std::filesystem::path(qd::JobSpoolFile(1)).parent_path() / "LastJobId.lock";
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    DWORD printed = Start(printer, u"printed");
    ASSERT_TRUE(EndDocPrinter(printer));
    DWORD aborted = Start(printer, u"aborted");
    ASSERT_TRUE(Write(printer, "data"));
    std::filesystem::rename(lock, lock + ".away");
    MakeDirs(lock);

    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(AbortPrinter(printer));
    EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS)) << "the lock's error";
    EXPECT_FALSE(AbortPrinter(printer)) << "the job has ended";
    EXPECT_EQ(GetLastError(), ERROR_SPL_NO_STARTDOC);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(qd::DeletePrintedJob(printed));
    EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS));
    EXPECT_TRUE(std::filesystem::exists(qd::JobSpoolFile(aborted)));
    EXPECT_TRUE(std::filesystem::exists(qd::JobSpoolFile(printed)));

    std::filesystem::remove(lock);
    std::filesystem::rename(lock + ".away", lock);
    EXPECT_EQ(Start(printer, u"next"), aborted + 1);
    EXPECT_FALSE(std::filesystem::exists(qd::JobSpoolFile(aborted)));
    EXPECT_TRUE(std::filesystem::exists(qd::JobSpoolFile(printed))) << "its job still holds it";
    EXPECT_TRUE(qd::DeletePrintedJob(printed));
    EXPECT_FALSE(std::filesystem::exists(qd::JobSpoolFile(printed)));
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

TEST_F(JobsTest, APrintedJobIsDeletedWithItsSpoolFileAndIdsGoOnWithoutIt) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    DWORD printed = Start(printer, u"printed");
    ASSERT_TRUE(Write(printer, "done"));
    ASSERT_TRUE(EndDocPrinter(printer));
    DWORD spooling = Start(printer, u"spooling");
    ASSERT_TRUE(Write(printer, "more"));

    EXPECT_FALSE(qd::DeletePrintedJob(spooling));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_STATE));
    EXPECT_FALSE(qd::DeletePrintedJob(spooling + 1));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    ASSERT_TRUE(qd::DeletePrintedJob(printed));
    EXPECT_FALSE(std::filesystem::exists(qd::JobSpoolFile(printed)));
    DWORD needed;
    EXPECT_FALSE(GetJobW(printer, printed, 1, nullptr, 0, &needed)) << "the job is gone";
    EXPECT_FALSE(qd::DeletePrintedJob(printed));
    ASSERT_TRUE(EndDocPrinter(printer));
    EXPECT_EQ(ReadHostFile(qd::JobSpoolFile(spooling)), "more") << "a job still spooling stays";

    ASSERT_TRUE(qd::DeletePrintedJob(spooling));
    qd::ResetProcessState();
    opened.clear();
    EXPECT_EQ(Start(Open(PRINTER_ACCESS_USE), u"next"), spooling + 1);
}

TEST_F(JobsTest, AJobWhoseIdCannotBeRecordedIsRefused) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    DWORD first = Start(printer, u"first");
    ASSERT_TRUE(AbortPrinter(printer));
    qd::FailNthPersistedWrite(1);
    EXPECT_EQ(Start(printer, u"refused"), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
    EXPECT_FALSE(std::filesystem::exists(qd::JobSpoolFile(first + 1)));
    qd::FailNthPersistedWrite(0);
    EXPECT_EQ(Start(printer, u"taken"), first + 1);
}

// What a job start makes of the id file LastJobId.txt.
struct IdFileCase {
    const char* name;
    const char* idFile;  // null: none
    DWORD next;          // 0: no job starts
    const char* problem; // what is said of the file, after its name; null: nothing
};

// The spool folder holds the files 00009.SPL and 00041.SPL that no job holds (their
// processes died): the first job deletes them, and its id goes past them and past the
// recorded id. A file that holds no id is said and written anew; one that is no file or
// cannot be read refuses every job, at once, and stays as it is.
TEST_F(JobsTest, IdsGoOnPastTheRecordedIdAndEverySpoolFileAndADamagedIdFileIsSaid) {
    constexpr char kNoId[] = ": holds no job id; ids go on after the jobs of the spool folder";
    constexpr char kNoFile[] = ": is not a file; no job starts until it is removed or mended";
    const IdFileCase cases[] = {
        // The rows that say nothing come first: a process says each problem once.
        {"a folder kept before ids were recorded", nullptr, 42, nullptr},
        {"a recorded id past the spool files", "1200\n", 1201, nullptr},
        {"a recorded id below a spool file present", "8\n", 42, nullptr},
        {"the largest id, after which ids start again", "4294967295\n", 1, nullptr},
        {"an empty file", "", 42, kNoId},
        {"a file cut short of its line end", "12", 42, kNoId},
        {"a file that holds no number", "x\n", 42, kNoId},
        {"a number with more after it", "12 \n", 42, kNoId},
        {"zero", "0\n", 42, kNoId},
        {"a number past the largest id", "4294967296\n", 42, kNoId},
        {"thirty digits", "123456789012345678901234567890\n", 42, kNoId},
        {"a FIFO", "fifo", 0, kNoFile},
        {"a folder", "folder", 0, kNoFile},
    };
    std::string folder = std::filesystem::path(qd::JobSpoolFile(1)).parent_path();
    std::string idFile = folder + "/LastJobId.txt";
    for (const IdFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        WriteHostFile(qd::JobSpoolFile(9), "old job");
        WriteHostFile(qd::JobSpoolFile(41), "old job");
        std::string given = c.idFile ? c.idFile : "";
        if (given == "fifo")
            ASSERT_EQ(mkfifo(idFile.c_str(), 0644), 0);
        else if (given == "folder")
            MakeDirs(idFile);
        else if (c.idFile)
            WriteHostFile(idFile, given);
        size_t problems = qd::StateProblems().size();
        HANDLE printer = Open(PRINTER_ACCESS_USE);
        EXPECT_EQ(Start(printer, u"next"), c.next);
        std::vector<qd::StateProblem> said = qd::StateProblems();
        if (c.problem) {
            auto same = [&](const qd::StateProblem& p) { return p.text == idFile + c.problem; };
            auto found = std::find_if(said.begin(), said.end(), same);
            ASSERT_NE(found, said.end()) << "not said";
            EXPECT_EQ(found->refused, c.next == 0);
        } else {
            EXPECT_EQ(said.size(), problems) << said.back().text;
        }
        if (!c.next) {
            EXPECT_EQ(GetLastError(), DWORD(ERROR_BADDB));
            EXPECT_EQ(std::filesystem::symlink_status(idFile).type(),
                      given == "fifo" ? std::filesystem::file_type::fifo
                                      : std::filesystem::file_type::directory);
            EXPECT_TRUE(std::filesystem::exists(qd::JobSpoolFile(41))) << "nothing was done";
            continue;
        }
        ASSERT_TRUE(AbortPrinter(printer));
        EXPECT_EQ(ReadHostFile(idFile), std::to_string(c.next) + "\n");
        EXPECT_EQ(Start(printer, u"after"), c.next + 1);
        ASSERT_TRUE(AbortPrinter(printer));
        EXPECT_FALSE(std::filesystem::exists(qd::JobSpoolFile(9)));
        EXPECT_FALSE(std::filesystem::exists(qd::JobSpoolFile(41)));
    }
}

TEST_F(JobsTest, AJobDeletesNoSpoolFileButTheOneItMade) {
    for (bool printed : {true, false}) {
        SCOPED_TRACE(printed ? "deleted as printed" : "aborted");
        HANDLE printer = Open(PRINTER_ACCESS_USE);
        DWORD id = Start(printer, u"its file replaced");
        ASSERT_TRUE(Write(printer, "its own"));
        if (printed) {
            ASSERT_TRUE(EndDocPrinter(printer));
        }
        std::string path = qd::JobSpoolFile(id);
        std::filesystem::remove(path);
        WriteHostFile(path, "another job's");
        EXPECT_TRUE(printed ? qd::DeletePrintedJob(id) : AbortPrinter(printer));
        EXPECT_EQ(ReadHostFile(path), "another job's");
    }
}

TEST_F(JobsTest, ADocumentMayNameItsOutputFile) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    DWORD id = Start(printer, u"to file", u"C:\\out.prn");
    Write(printer, "job stream");
    ASSERT_TRUE(EndDocPrinter(printer));
    EXPECT_EQ(ReadHostFile(root.path() + "/c/out.prn"), "job stream");
    EXPECT_EQ(ReadHostFile(qd::JobSpoolFile(id)), "job stream");
}

// What a forked child of the test did with one of its jobs.
struct ChildJob {
    enum End : DWORD { kKept, kDeleted, kAborted };
    DWORD child;
    DWORD number;
    DWORD id; // 0: the job did not start
    End end;
    DWORD intact; // a kept job's spool file held its bytes when the child ended
};

// The bytes a child writes to one of its jobs.
std::string ChildJobBytes(const ChildJob& job) {
    return "child " + std::to_string(job.child) + " job " + std::to_string(job.number) + "\n" +
           Pattern(100 + job.number, job.child);
}

class JobsOfManyProcessesTest : public JobsTest {
protected:
    // Forks `children` children of the test that run at once, each a process that starts from
    // the files alone and starts `jobsEach` jobs one after another: each printed and kept,
    // printed and deleted, or aborted. Waits for them all; what became of every job.
    std::vector<ChildJob> RunChildren(DWORD children, DWORD jobsEach) {
        std::vector<pid_t> pids;
        for (DWORD child = 0; child < children; ++child) {
            pid_t pid = fork();
            if (pid == 0) {
                std::vector<ChildJob> jobs = StartJobs(child, jobsEach);
                WriteHostFile(ReportOf(child), std::string(reinterpret_cast<char*>(jobs.data()),
                                                           jobs.size() * sizeof(ChildJob)));
                _exit(0);
            }
            pids.push_back(pid);
        }
        std::vector<ChildJob> jobs;
        for (DWORD child = 0; child < children; ++child) {
            int status = 0;
            EXPECT_TRUE(pids[child] > 0 && waitpid(pids[child], &status, 0) == pids[child] &&
                        WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "child " << child;
            std::string report = ReadHostFile(ReportOf(child));
            size_t at = jobs.size();
            jobs.resize(at + report.size() / sizeof(ChildJob));
            std::memcpy(jobs.data() + at, report.data(),
                        report.size() / sizeof(ChildJob) * sizeof(ChildJob));
        }
        return jobs;
    }

private:
    std::string ReportOf(DWORD child) const {
        return root.path() + "/child-" + std::to_string(child) + ".jobs";
    }

    std::vector<ChildJob> StartJobs(DWORD child, DWORD count) {
        qd::ResetProcessState();
        opened.clear();
        HANDLE printer = Open(PRINTER_ACCESS_USE);
        std::vector<ChildJob> jobs;
        for (DWORD number = 0; number < count; ++number) {
            ChildJob job = {child, number, Start(printer, u"child"), ChildJob::End(number % 3), 0};
            std::string bytes = ChildJobBytes(job);
            DWORD written = 0;
            WritePrinter(printer, bytes.data(), static_cast<DWORD>(bytes.size()), &written);
            if (job.end == ChildJob::kAborted) {
                AbortPrinter(printer);
            } else {
                EndDocPrinter(printer);
                if (job.end == ChildJob::kDeleted)
                    qd::DeletePrintedJob(job.id);
            }
            jobs.push_back(job);
        }
        for (ChildJob& job : jobs)
            job.intact = job.end == ChildJob::kKept &&
                         ReadHostFile(qd::JobSpoolFile(job.id)) == ChildJobBytes(job);
        return jobs;
    }
};

TEST_F(JobsOfManyProcessesTest, EachJobGetsAnIdAndASpoolFileOfItsOwn) {
    constexpr DWORD kChildren = 6;
    constexpr DWORD kJobsEach = 30;
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    DWORD spooling = Start(printer, u"spooling while the others print");
    std::string early = Pattern(70000, 3); // large enough to reach the file at once
    ASSERT_TRUE(Write(printer, early));

    std::vector<ChildJob> jobs = RunChildren(kChildren, kJobsEach);
    ASSERT_EQ(jobs.size(), kChildren * kJobsEach);
    std::set<DWORD> ids = {spooling};
    for (const ChildJob& job : jobs) {
        SCOPED_TRACE("child " + std::to_string(job.child) + ", job " + std::to_string(job.number));
        ASSERT_NE(job.id, 0u) << "the job did not start";
        EXPECT_TRUE(ids.insert(job.id).second) << "the id " << job.id << " was given twice";
        if (job.end == ChildJob::kKept)
            EXPECT_TRUE(job.intact) << "the spool file differed while its job lived";
        else
            EXPECT_FALSE(std::filesystem::exists(qd::JobSpoolFile(job.id))) << "the file stays";
    }
    EXPECT_TRUE(ReadHostFile(qd::JobSpoolFile(spooling)) == early) << "another job wrote into it";
    ASSERT_TRUE(Write(printer, "late"));
    ASSERT_TRUE(EndDocPrinter(printer));
    EXPECT_TRUE(ReadHostFile(qd::JobSpoolFile(spooling)) == early + "late");
    EXPECT_GT(Start(printer, u"after them"), *ids.rbegin());
    for (const ChildJob& job : jobs)
        EXPECT_FALSE(std::filesystem::exists(qd::JobSpoolFile(job.id)))
            << "the spool file of job " << job.id << " outlived its process";
    EXPECT_TRUE(ReadHostFile(qd::JobSpoolFile(spooling)) == early + "late");
}

} // namespace
