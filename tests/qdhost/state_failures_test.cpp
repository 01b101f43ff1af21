// qdhost when the machine's state cannot be written: a full disk while a printer is installed
// or a job printed, and a read-only state folder. Each failure is one line that names the
// failing step and says the reason in words, with a non-zero exit, and a job-information file
// that cannot be written leaves no other job's names for the kernel-mode renderer.
#include "support/host_fixture.h"

#include <pjl_job.h>
#include <qd/platform.h>
#include <qd/state_journal.h>
#include <test_mounts.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr char kDiskFull[] = "not enough space on the disk (error 112)";

class StateFailureTest : public qdtest::HostTest {
protected:
    std::string Path(const std::string& relative) const { return root.path() + "/" + relative; }

    // The run failed with exit status 1 and one line on standard error.
    static void ExpectFailure(const qdtest::ProgramRun& run, const std::string& line) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "qdhost: " + line + "\n");
    }

    qdtest::TestMounts mounts;
};

#define SKIP_UNLESS_MOUNTED(call)                                                                  \
    if (std::string why = (call); !why.empty())                                                    \
    GTEST_SKIP() << why

TEST_F(StateFailureTest, AFullDiskDuringTheDriversInstall) {
    SKIP_UNLESS_MOUNTED(mounts.Tmpfs(root.path(), 256 << 10));
    ExpectFailure(Run({"install", "T610"}),
                  std::string("cannot install the printer driver: ") + kDiskFull);
}

// The printers' folder has room for the printer and its journal's reserve but not for the
// interface plug-in's set-up; with room again, installing again completes the printer.
TEST_F(StateFailureTest, AFullDiskDuringThePrintersSetUp) {
    SKIP_UNLESS_MOUNTED(mounts.Tmpfs(Path("spool/printers"), qd::kJournalReserve + (8 << 10)));
    ExpectFailure(
        Run({"install", "T610"}),
        "the interface plug-in cannot set up the printer \"T610\": PrinterEvent failed: " +
            std::string(kDiskFull));
    ASSERT_TRUE(mounts.Resize(Path("spool/printers"), 3 * qd::kJournalReserve));
    Install();
    qdtest::ProgramRun show = Run({"show", "T610"});
    for (const char* line : {"  print processor: QDPRPROC\n",
                             "  Default         shared, built in\n", "  FINAL           shared "})
        EXPECT_NE(show.output.find(line), std::string::npos) << line << "\n" << show.output;
}

struct FullSpoolCase {
    const char* name;
    size_t room;      // bytes left in the spool folder
    const char* step; // the failing step of the message
};

void PrintTo(const FullSpoolCase& c, std::ostream* out) {
    *out << c.name;
}

class FullSpoolTest : public StateFailureTest,
                      public ::testing::WithParamInterface<FullSpoolCase> {};

// The spool folder is full before the job starts, or has room for the job's id and not for
// its pages: either way the job fails in words, and no job file is written.
TEST_P(FullSpoolTest, APrintFailsInWords) {
    Install();
    std::string spool = qd::HostPathFromWindows(u"C:\\WINDOWS\\System32\\spool\\PRINTERS");
    SKIP_UNLESS_MOUNTED(mounts.Tmpfs(spool, 64 << 10));
    ASSERT_TRUE(mounts.Fill(spool, GetParam().room));
    qdtest::ProgramRun run = Run({"print", "T610", "--pages", "300", "-o", Path("job.prn")});
    ExpectFailure(run, std::string(GetParam().step) + ": " + kDiskFull);
    EXPECT_FALSE(fs::exists(Path("job.prn")));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, FullSpoolTest,
    ::testing::Values(FullSpoolCase{"Full", 0, "the spooler refuses the job"},
                      FullSpoolCase{"RoomForTheId", 4096, "cannot write the job to the spooler"}),
    [](const ::testing::TestParamInfo<FullSpoolCase>& info) { return info.param.name; });

struct ReadOnlyCase {
    const char* name;
    const char* folder; // made read-only, beneath the state root ("" for the root)
    bool installed;
    std::vector<std::string> command;
    const char* step; // "{root}" stands for the state root
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadOnlyStateTest : public StateFailureTest,
                          public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyStateTest, IsNamedAsSuch) {
    const ReadOnlyCase& c = GetParam();
    if (c.installed)
        Install();
    std::string folder = *c.folder ? Path(c.folder) : root.path();
    SKIP_UNLESS_MOUNTED(mounts.ReadOnly(folder));
    std::vector<std::string> command = c.command;
    if (command[0] == "print")
        command.insert(command.end(), {"-o", Path("job.prn")});
    std::string step = c.step;
    if (size_t at = step.find("{root}"); at != std::string::npos)
        step.replace(at, 6, root.path());
    ExpectFailure(Run(command), step + ": the state folder " + folder + " is read-only (error 5)");
}

const std::vector<std::string> kInstall = {"install", "T610"};
const std::vector<std::string> kPrint = {"print", "T610", "--pages", "1"};
constexpr char kInstallLockRefused[] =
    "cannot install \"T610\": the lock file {root}/install.lock, which keeps installs one at "
    "a time, cannot be taken";

INSTANTIATE_TEST_SUITE_P(
    Commands, ReadOnlyStateTest,
    ::testing::Values(ReadOnlyCase{"FreshInstall", "", false, kInstall, kInstallLockRefused},
                      ReadOnlyCase{"InstallAgain", "", true, kInstall, kInstallLockRefused},
                      ReadOnlyCase{"Print", "", true, kPrint, "the spooler refuses the job"},
                      ReadOnlyCase{"PrintersFolder", "spool/printers", true, kInstall,
                                   "cannot change the printer \"T610\""},
                      ReadOnlyCase{"SpoolFolder", "c/WINDOWS/System32/spool/PRINTERS", true, kPrint,
                                   "the spooler refuses the job"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

// The system folder, which holds the job-information file, has room for one record; the
// driver's and the spooler's folders lie elsewhere.
TEST_F(StateFailureTest, AKernelJobAfterAFailedJobInformationFileTakesNoOtherJobsNames) {
    std::string system = Path("c/WINDOWS/System32");
    qdtest::MakeDirs(Path("disk/spool"));
    SKIP_UNLESS_MOUNTED(mounts.Tmpfs(system, 16 << 10));
    SKIP_UNLESS_MOUNTED(mounts.Bind(Path("disk/spool"), system + "/spool"));
    Install();
    auto print = [&](const char* name, const char* user) {
        qdtest::ProgramRun run = Run({"print", "T610", "--pages", "1", "--kernel", "--job-name",
                                      name, "--user", user, "-o", Path("job.prn")});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        qdhost::PjlJob job;
        std::string error;
        EXPECT_TRUE(qdhost::ParsePjlJob(qdtest::ReadHostFile(Path("job.prn")), job, error))
            << error;
        return job;
    };
    auto value = [](const qdhost::PjlJob& job, const char* variable) {
        const qdhost::PjlLine* line = qdhost::FindPjlSet(job, variable);
        return line ? line->value : "<no line>";
    };
    qdhost::PjlJob first = print("Alpha", "alice");
    ASSERT_EQ(value(first, "JOBNAME"), "Alpha");
    ASSERT_TRUE(fs::exists(system + "/XPPINFO.INF"));

    ASSERT_TRUE(mounts.Fill(system));
    qdhost::PjlJob next = print("Beta", "bob");
    EXPECT_FALSE(fs::exists(system + "/XPPINFO.INF"));
    EXPECT_EQ(value(next, "JOBNAME"), "");
    EXPECT_EQ(value(next, "USERNAME"), "");
    EXPECT_EQ(value(next, "DRIVERJOBID"), "<no line>");
}

} // namespace
