// qdhost and the lock files of the state: commands on what is not there make none, and an
// install that cannot take its lock fails in words.
#include "support/host_fixture.h"

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

class LockFileTest : public qdtest::HostTest {
protected:
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (auto& entry : fs::recursive_directory_iterator(root.path()))
            files.insert(entry.path());
        return files;
    }
};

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
    fs::create_directories(root.path() + "/install.lock");
    qdtest::ProgramRun run = Run({"install", "T610"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "qdhost: cannot install \"T610\": the lock file " + root.path() +
                              "/install.lock, which keeps installs one at a time, cannot be "
                              "taken: the file cannot be opened (error 110)\n");
    EXPECT_FALSE(fs::exists(root.path() + "/spool"));
}

} // namespace
