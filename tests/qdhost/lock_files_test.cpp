// qdhost when another process holds a state file's lock and does not let go: the command
// says what it waits for once the wait lasts, waits out a hold that ends, and gives up at the
// bound with the file and its holder named. Commands on what is not there make no lock
// file, and an install that cannot take its lock fails in words.
#include "support/host_fixture.h"

#include <held_lock.h>
#include <qd/platform.h>
#include <qd/spooler_control.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

// One lock held against one command: name becomes the test's name, lockFile builds the held lock's
// path from the fixture's root, and command is the qdhost command that must take that lock.
struct HeldCase {
    const char* name;
    std::string (*lockFile)(const std::string& root);
    std::vector<std::string> command;
};

// Lets googletest show a case by its name alone, instead of the function pointer and the command's
// words.
void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case starts from an installed T610. TearDown unsets QD_LOCK_WAIT_SECONDS because the first
// test sets it to 2, while the second expects the 30 s bound that its waiting line shows when the
// variable is not set.
class HeldLockTest : public qdtest::HostTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override { Install(); }
    void TearDown() override { unsetenv("QD_LOCK_WAIT_SECONDS"); }

    // Print is the only command here that writes an output, so it gets a job path in the root; the
    // giving-up test checks that this file is never written.
    std::vector<std::string> Command() const {
        std::vector<std::string> command = GetParam().command;
        if (command[0] == "print")
            command.insert(command.end(), {"-o", root.path() + "/job.prn"});
        return command;
    }

    // Whether the file comes to hold the text within the time.
    static bool ComesToHold(const std::string& file, const std::string& text, int seconds) {
        // Polls every 20 ms against the steady clock until the deadline. A log not yet created
        // counts as not yet holding the text, and running out of time gives false.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (fs::exists(file) && qdtest::ReadHostFile(file).find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

TEST_P(HeldLockTest, IsWaitedForInWordsAndGivenUpAtTheBound) {
    std::string lockFile = GetParam().lockFile(root.path());
    qdtest::HeldLock held(lockFile);
    ASSERT_GT(held.pid(), 0);
    std::string heldBy =
        "qdhost: the state file " + lockFile + " is held by process " + std::to_string(held.pid());
    // Shortens the bound to 2 s so that the run gives up quickly; the third argument overwrites
    // any value already set.
    setenv("QD_LOCK_WAIT_SECONDS", "2", 1);
    qdtest::ProgramRun run = Run(Command());
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    size_t waiting = run.errors.find(heldBy + "; waiting for it up to 2 s\n");
    size_t givenUp = run.errors.find(heldBy + " and was not let go within 2 s\n");
    EXPECT_NE(waiting, std::string::npos) << run.errors;
    EXPECT_NE(givenUp, std::string::npos) << run.errors;
    EXPECT_LT(waiting, givenUp) << run.errors;
    // Searching for the holder's words again from just after the waiting line must land on the
    // giving-up line, so the waiting line is not repeated before it.
    EXPECT_EQ(run.errors.find(heldBy, waiting + 1), givenUp) << run.errors; // each said once
    EXPECT_FALSE(fs::exists(root.path() + "/job.prn"));
}

// The lock is held against qdhost run in the background. The waiting line must appear within 20 s,
// well inside the 30 s bound, and letting go then must let the command finish with status 0.
TEST_P(HeldLockTest, AHoldThatEndsIsWaitedOut) {
    std::string lockFile = GetParam().lockFile(root.path());
    qdtest::HeldLock held(lockFile);
    ASSERT_GT(held.pid(), 0);
    std::string log = root.path() + "/qdhost.log";
    pid_t qdhost = qdtest::StartQdhost(Command(), root.path(), log);
    ASSERT_GT(qdhost, 0);
    std::string waiting = "qdhost: the state file " + lockFile + " is held by process " +
                          std::to_string(held.pid()) + "; waiting for it up to 30 s\n";
    EXPECT_TRUE(ComesToHold(log, waiting, 20));
    held.LetGo();
    EXPECT_EQ(qdtest::WaitForProgram(qdhost), 0) << qdtest::ReadHostFile(log);
}

// Four locks: the printer's state, the current user's hive, the job id counter beside the spool
// files, and the one that keeps installs one at a time. The last lambda turns each case's name
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Locks, HeldLockTest,
    ::testing::Values(HeldCase{"Printer",
                               [](const std::string& root) {
                                   return root + "/spool/printers/T610.lock";
                               },
                               {"show", "T610"}},
                      HeldCase{"UserHive",
                               [](const std::string& root) {
                                   return root + "/registry/users/" +
                                          qd::StateFileName(qd::CurrentUser()) + ".lock";
                               },
                               {"show", "T610"}},
                      HeldCase{"JobIds",
                               [](const std::string&) {
                                   // This path comes from the spool file of job 1, not from the
                                   // root, so the lambda ignores its argument.
                                   return fs::path(qd::JobSpoolFile(1)).parent_path().string() +
                                          "/LastJobId.lock";
                               },
                               {"print", "T610", "--pages", "1"}},
                      HeldCase{"Installs",
                               [](const std::string& root) { return root + "/install.lock"; },
                               {"install", "T610", "--option", "Finisher=WX308"}}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

class LockFileTest : public qdtest::HostTest {
protected:
    // Every path under the root at any depth, kept in a sorted set so that two listings compare
    // directly.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (auto& entry : fs::recursive_directory_iterator(root.path()))
            files.insert(entry.path());
        return files;
    }
};

// A missing printer must fail before any lock is taken: the file tree after both commands, lock
// files included, must equal the tree before them.
TEST_F(LockFileTest, CommandsOnAPrinterThatIsNotThereMakeNoFile) {
    Install();
    std::set<std::string> before = Files();
    for (std::vector<std::string> command :
         {std::vector<std::string>{"show", "NOSUCH"},
          {"print", "NOSUCH", "--pages", "1", "-o", root.path() + "/job.prn"}}) {
        qdtest::ProgramRun run = Run(command);
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("no printer named \"NOSUCH\""), std::string::npos) << run.errors;
    }
    EXPECT_EQ(Files(), before);
}

TEST_F(LockFileTest, AnInstallThatCannotTakeItsLockFailsInWords) {
    // A folder in the place of the lock file means the lock file cannot be opened, so the install
    // must fail with the exact message below.
    fs::create_directories(root.path() + "/install.lock");
    qdtest::ProgramRun run = Run({"install", "T610"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "qdhost: cannot install \"T610\": the lock file " + root.path() +
                              "/install.lock, which keeps installs one at a time, cannot be "
                              "taken: the file cannot be opened (error 110)\n");
    // No spool folder appears, so the failed lock stops the install before it writes anything.
    EXPECT_FALSE(fs::exists(root.path() + "/spool"));
}

} // namespace
