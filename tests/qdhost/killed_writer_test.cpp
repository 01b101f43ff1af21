// Programs killed (SIGKILL) in the middle of writing a file, held by the test at the exact
// step: a print copying its job file leaves nothing in the output folder.
#include "support/host_fixture.h"

#include <syscall_stops.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The size of one piece of the job file's copy.
constexpr off_t kCopyPiece = 16 << 20;

class KilledWriterTest : public qdtest::HostTest {
protected:
    void SetUp() override { Install(); }

    std::string Path(const std::string& relative) const { return root.path() + "/" + relative; }

    // The names in a folder, in order.
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The sizes of the unnamed files that the process holds open in the folder.
    static std::vector<off_t> UnnamedFiles(pid_t pid, const std::string& folder) {
        std::vector<off_t> sizes;
        std::string fds = "/proc/" + std::to_string(pid) + "/fd";
        for (const fs::directory_entry& fd : fs::directory_iterator(fds)) {
            std::error_code gone;
            std::string target = fs::read_symlink(fd.path(), gone);
            struct stat st = {};
            if (target.rfind(folder + "/#", 0) == 0 && stat(fd.path().c_str(), &st) == 0 &&
                st.st_nlink == 0)
                sizes.push_back(st.st_size);
        }
        return sizes;
    }

    // Kills a process and waits for its end; its wait status.
    static int Kill(pid_t pid) {
        kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return status;
    }
};

// Killed after the first piece of its job file is written, the print leaves nothing in the
// output folder: the copy goes to an unnamed file, named only once whole.
TEST_F(KilledWriterTest, APrintKilledWhileItCopiesItsJobFileLeavesNothing) {
    qdtest::MakeDirs(Path("out"));
    pid_t pid =
        qdtest::StartQdhost({"print", "T610", "--pages", "25000", "-o", Path("out/job.prn")},
                            root.path(), Path("print.log"));
    ASSERT_GT(pid, 0);
    qdtest::SyscallStops stops(pid);
    if (!stops.failure().empty()) {
        Kill(pid);
        GTEST_SKIP() << stops.failure();
    }
    int pieces = 0;
    ASSERT_TRUE(stops.RunUntil([&](const qdtest::SyscallEntry& call) {
        return call.number == SYS_sendfile && ++pieces == 2;
    })) << qdtest::ReadHostFile(Path("print.log"));
    EXPECT_EQ(UnnamedFiles(pid, Path("out")), std::vector<off_t>{kCopyPiece});
    int status = Kill(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(Names(Path("out")), std::vector<std::string>());
}

} // namespace
