// qdhost print processes that do not end as they should: stopped by a signal, killed, or
// unable to delete their spool files, and the job-id file as a hand may leave it. A stopped
// print deletes its spool file and any part of its job file and ends by its signal; the spool
// file of a killed print goes with the next job, while a live job's stays; temporary files
// of killed writers go with the next print or install; a damaged id file is said.
#include "support/host_fixture.h"

#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <test_mounts.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A job long enough (about 80 MB) that it is still spooling when a test acts on it.
const std::vector<std::string> kLongJob = {"print", "T610", "--pages", "100000"};

// Holds the lock under which jobs start and end their spool files, so that no job can end
// while it is held.
class JobIdsLocked {
public:
    explicit JobIdsLocked(const std::string& lockFile)
        : fd_(open(lockFile.c_str(), O_RDWR | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << lockFile;
        EXPECT_EQ(flock(fd_, LOCK_EX), 0);
    }
    ~JobIdsLocked() { close(fd_); }
    JobIdsLocked(const JobIdsLocked&) = delete;
    JobIdsLocked& operator=(const JobIdsLocked&) = delete;

private:
    int fd_;
};

class InterruptedPrintTest : public qdtest::HostTest {
protected:
    void SetUp() override { Install(); }

    std::string Path(const std::string& relative) const { return root.path() + "/" + relative; }
    static std::string SpoolFolder() { return fs::path(qd::JobSpoolFile(1)).parent_path(); }
    static std::string LockFile() { return SpoolFolder() + "/LastJobId.lock"; }
    static std::string IdFile() { return SpoolFolder() + "/LastJobId.txt"; }

    // Starts a print that writes `output`; its process id.
    pid_t StartPrint(const std::vector<std::string>& job, const std::string& output,
                     const std::string& log) {
        std::vector<std::string> command = job;
        command.insert(command.end(), {"-o", output});
        pid_t pid = qdtest::StartQdhost(command, root.path(), log);
        EXPECT_GT(pid, 0);
        return pid;
    }

    // Asks `done` every millisecond until it answers true; false when it never does.
    template <typename Done> static bool Await(Done done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits until the spool folder holds a spool file beside `known`; its name.
    static std::string WaitForNewSpoolFile(const std::vector<std::string>& known = {}) {
        std::string found;
        auto appeared = [&] {
            for (const std::string& file : SpoolFiles())
                if (std::find(known.begin(), known.end(), file) == known.end())
                    found = file;
            return !found.empty();
        };
        EXPECT_TRUE(Await(appeared)) << "no spool file appeared";
        return found;
    }

    // Waits until the process has ended the document of its job, whose spool file it then
    // holds open for reading alone (the spooler closes the file it wrote).
    static void WaitUntilTheDocumentEnded(pid_t pid, const std::string& spoolFile) {
        std::string process = "/proc/" + std::to_string(pid);
        std::string path = SpoolFolder() + "/" + spoolFile;
        auto ended = [&] {
            bool held = false;
            for (const fs::directory_entry& fd : fs::directory_iterator(process + "/fd")) {
                std::error_code gone;
                if (fs::read_symlink(fd.path(), gone) != path)
                    continue;
                std::ifstream info(process + "/fdinfo/" + fd.path().filename().string());
                std::string word, flags;
                while (info >> word && word != "flags:")
                    ;
                if (!(info >> flags))
                    continue; // closed since the folder was listed
                if ((std::stoi(flags, nullptr, 8) & O_ACCMODE) != O_RDONLY)
                    return false;
                held = true;
            }
            return held;
        };
        EXPECT_TRUE(Await(ended)) << "the document never ended";
    }

    // The raw wait status of a process started by the test.
    static int Wait(pid_t pid) {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return status;
    }

    // The files of the test's folder whose names begin with the job file's.
    std::vector<std::string> JobFiles(const std::string& name) const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(root.path()))
            if (entry.path().filename().string().rfind(name, 0) == 0)
                found.push_back(entry.path().filename());
        return found;
    }

    // The id of the job a print names on its first line.
    static unsigned long PrintedId(const std::string& output) {
        return output.rfind("Job ", 0) == 0 ? std::stoul(output.substr(4)) : 0;
    }
};

struct StopCase {
    const char* name;
    int signal;
    const char* signalName;
    bool atTheEnd; // signalled once its document ended, before the job file, else while it spools
};

// Whichever step the signal meets, the job is aborted: no spool file and no job file, not even
// a part of one, and the program ends by the signal after one line that says so.
TEST_F(InterruptedPrintTest, AStoppedPrintDeletesItsFilesAndEndsByItsSignal) {
    const StopCase cases[] = {
        {"SIGINT while spooling", SIGINT, "SIGINT", false},
        {"SIGTERM while spooling", SIGTERM, "SIGTERM", false},
        {"SIGHUP while spooling", SIGHUP, "SIGHUP", false},
        {"SIGTERM before the job file", SIGTERM, "SIGTERM", true},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log = Path("print.log");
        pid_t pid = StartPrint(kLongJob, Path("job.prn"), log);
        std::string file = WaitForNewSpoolFile();
        {
            JobIdsLocked locked(LockFile());
            if (c.atTheEnd)
                WaitUntilTheDocumentEnded(pid, file);
            kill(pid, c.signal);
        }
        int status = Wait(pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        EXPECT_EQ(qdtest::ReadHostFile(log),
                  std::string("qdhost: stopped by ") + c.signalName + "\n");
        EXPECT_EQ(SpoolFiles(), std::vector<std::string>());
        EXPECT_EQ(JobFiles("job.prn"), std::vector<std::string>());
    }
}

// A killed print leaves its spool file, which the next job deletes; a print stopped for a
// while (SIGSTOP) still lives, and its file stays until it ends its job itself.
TEST_F(InterruptedPrintTest, TheNextJobDeletesTheSpoolFileOfAKilledPrintAndNoLiveOnes) {
    pid_t killed = StartPrint(kLongJob, Path("killed.prn"), Path("killed.log"));
    std::string killedFile = WaitForNewSpoolFile();
    {
        JobIdsLocked locked(LockFile());
        kill(killed, SIGKILL);
        Wait(killed);
    }
    ASSERT_EQ(SpoolFiles(), std::vector<std::string>{killedFile});

    pid_t paused = StartPrint(kLongJob, Path("paused.prn"), Path("paused.log"));
    std::string pausedFile = WaitForNewSpoolFile({killedFile});
    {
        JobIdsLocked locked(LockFile());
        kill(paused, SIGSTOP);
    }
    EXPECT_EQ(SpoolFiles(), std::vector<std::string>{pausedFile}) << "the killed job's file stays";

    qdtest::ProgramRun next = Run({"print", "T610", "--pages", "1", "-o", Path("next.prn")});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_GT(PrintedId(next.output), std::stoul(pausedFile));
    EXPECT_EQ(SpoolFiles(), std::vector<std::string>{pausedFile}) << "a live job's file is kept";

    kill(paused, SIGCONT);
    int status = Wait(paused);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << qdtest::ReadHostFile(Path("paused.log"));
    EXPECT_EQ(SpoolFiles(), std::vector<std::string>());
}

// The spool folder turns read-only while a job spools: the job cannot delete its spool
// file, says so naming it, and fails without a job file. Once the folder can be written
// again, the next job deletes the file.
TEST_F(InterruptedPrintTest, AJobThatCannotDeleteItsSpoolFileSaysSoAndFails) {
    std::string file;
    {
        qdtest::TestMounts mounts;
        qdtest::MakeDirs(Path("unused"));
        // The first mount moves the test into a mount namespace of its own, which the print
        // started next shares.
        if (std::string why = mounts.Bind(Path("unused"), Path("unused-too")); !why.empty())
            GTEST_SKIP() << why;
        pid_t pid = StartPrint(kLongJob, Path("job.prn"), Path("print.log"));
        file = WaitForNewSpoolFile();
        {
            JobIdsLocked locked(LockFile());
            ASSERT_EQ(mounts.ReadOnly(SpoolFolder()), "");
        }
        int status = Wait(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    }
    unsigned long id = std::stoul(file);
    EXPECT_EQ(qdtest::ReadHostFile(Path("print.log")),
              "qdhost: the spool file " + qd::JobSpoolFile(id) + " of job " + std::to_string(id) +
                  " stays: the state folder " + SpoolFolder() + " is read-only (error 5)\n");
    EXPECT_EQ(JobFiles("job.prn"), std::vector<std::string>());
    EXPECT_EQ(SpoolFiles(), std::vector<std::string>{file});

    qdtest::ProgramRun next = Run({"print", "T610", "--pages", "1", "-o", Path("next.prn")});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(SpoolFiles(), std::vector<std::string>());
}

// Temporary files that killed writers left beside the job id, the drivers' list and a
// driver file go with the next print or install, which write those files under their
// locks; files that only look alike stay.
TEST_F(InterruptedPrintTest, TemporaryFilesOfKilledWritersGoWithTheNextPrintOrInstall) {
    std::string drivers = qd::PrinterDriverDirectory();
    const std::vector<std::string> left = {
        SpoolFolder() + "/LastJobId.txt.Ab12Cd",
        Path("spool/drivers.json.Xy34Zw"),
        drivers + "/QDUIPROC.DLL.Qw56Er",
    };
    const std::vector<std::string> alike = {
        SpoolFolder() + "/LastJobId.txt.keep",
        SpoolFolder() + "/LastJobId.txt.Ab12Cd7",
        SpoolFolder() + "/LastJobId.txt.Ab-2Cd",
        Path("spool/drivers.json.Xy34Z"),
        drivers + "/QDUIPROC.DLL",
    };
    for (const std::string& file : left)
        qdtest::WriteHostFile(file, "left by a killed writer");
    for (const std::string& file : alike)
        if (!fs::exists(file))
            qdtest::WriteHostFile(file, "its own");

    qdtest::ProgramRun print = Run({"print", "T610", "--pages", "1", "-o", Path("job.prn")});
    EXPECT_EQ(print.exitCode, 0) << print.errors;
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_TRUE(fs::exists(left[1]) && fs::exists(left[2])) << "a print writes neither";
    Install();
    for (const std::string& file : left)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const std::string& file : alike)
        EXPECT_TRUE(fs::exists(file)) << file;
}

struct IdFileCase {
    const char* name;
    const char* content; // "FIFO" and "FOLDER" for those
    int exitCode;
    const char* said;   // the line after the file's name; "" for none
    unsigned long next; // the job's id; 0 for none
};

// What a print makes of a hand-made id file, with the spool file 00009.SPL of a killed job.
TEST_F(InterruptedPrintTest, AHandMadeIdFileIsSaidAndIdsGoOnPastEverySpoolFile) {
    constexpr char kNoId[] = ": holds no job id; ids go on after the jobs of the spool folder";
    constexpr char kNoFile[] = ": is not a file; no job starts until it is removed or mended";
    const IdFileCase cases[] = {
        {"no number", "none\n", 0, kNoId, 10},
        {"thirty digits", "123456789012345678901234567890\n", 0, kNoId, 10},
        {"an id below a spool file present", "3\n", 0, "", 10},
        {"an id past the spool files", "20\n", 0, "", 21},
        {"a FIFO", "FIFO", 1, kNoFile, 0},
        {"a folder", "FOLDER", 1, kNoFile, 0},
    };
    for (const IdFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(IdFile());
        qdtest::WriteHostFile(qd::JobSpoolFile(9), "a killed job's");
        std::string content = c.content;
        if (content == "FIFO")
            ASSERT_EQ(mkfifo(IdFile().c_str(), 0644), 0);
        else if (content == "FOLDER")
            qdtest::MakeDirs(IdFile());
        else
            qdtest::WriteHostFile(IdFile(), content);

        qdtest::ProgramRun run = Run({"print", "T610", "--pages", "1", "-o", Path("job.prn")});
        EXPECT_EQ(run.exitCode, c.exitCode);
        std::string errors = *c.said ? "qdhost: " + IdFile() + c.said + "\n" : "";
        if (c.exitCode)
            errors = "qdhost: the spooler refuses the job: a state file of the registry or the "
                     "spooler is damaged (error 1009)\n" +
                     errors;
        EXPECT_EQ(run.errors, errors);
        EXPECT_EQ(PrintedId(run.output), c.next) << run.output;
        if (c.next) {
            EXPECT_EQ(qdtest::ReadHostFile(IdFile()), std::to_string(c.next) + "\n");
            EXPECT_FALSE(fs::exists(qd::JobSpoolFile(9))) << "a killed job's file stays";
        } else {
            EXPECT_EQ(fs::symlink_status(IdFile()).type(),
                      content == "FIFO" ? fs::file_type::fifo : fs::file_type::directory);
        }
    }
}

} // namespace
