// Programs killed (SIGKILL) in the middle of writing a file, held by the test at the exact
// step: a print copying its job file leaves nothing in the output folder; an install about to
// rename a driver's library over the installed one leaves that one whole, and its temporary
// file goes with the next install; the job-information file's writer of a print leaves its
// temporary file, which the next print's writer removes, and a live writer's stays; so does a
// render's work folder.
#include "support/host_fixture.h"

#include <syscall_stops.h>

#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <winspool.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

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

    // The files beside `file` in its folder whose names begin with its name and a dot.
    static std::vector<std::string> Temporaries(const std::string& folder,
                                                const std::string& file) {
        std::vector<std::string> found;
        for (const std::string& name : Names(folder))
            if (name.rfind(file + ".", 0) == 0)
                found.push_back(name);
        return found;
    }

    static std::string PrintProcessorFolder() {
        WCHAR folder[MAX_PATH] = {};
        DWORD needed = 0;
        EXPECT_TRUE(GetPrintProcessorDirectoryW(
            nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(folder), sizeof folder, &needed));
        return qd::HostPathFromWindows(folder);
    }

    // The kernel-mode driver's folder, "2" beside the driver folder "3".
    static std::string KernelDriverFolder() {
        return fs::path(qd::PrinterDriverDirectory()).parent_path() / "2";
    }

    // Starts qdhost and traces it; -1, with the program ended, when it cannot be traced. The
    // program stops itself (SIGSTOP) before qdhost begins and is traced from there, so no
    // call the test waits for can pass before the tracing starts, however the machine
    // schedules them.
    pid_t StartTraced(const std::vector<std::string>& arguments,
                      std::unique_ptr<qdtest::SyscallStops>& stops) {
        std::vector<std::string> command = {"/bin/sh",
                                            "-c",
                                            "kill -STOP $$ && exec \"$@\"",
                                            "sh",
                                            qdtest::QdhostProgram(),
                                            arguments[0],
                                            "--root",
                                            root.path()};
        command.insert(command.end(), arguments.begin() + 1, arguments.end());
        pid_t pid = qdtest::StartProgram(command, Path("qdhost.log"));
        EXPECT_GT(pid, 0);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, WUNTRACED), pid);
        EXPECT_TRUE(WIFSTOPPED(status)) << status;
        stops = std::make_unique<qdtest::SyscallStops>(pid);
        if (stops->failure().empty()) {
            // Ends the stop it made itself, so that it runs on where the trace lets it go.
            kill(pid, SIGCONT);
            return pid;
        }
        Kill(pid);
        return -1;
    }

    // Kills a process and waits for its end; its wait status.
    static int Kill(pid_t pid) {
        kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return status;
    }
};

// Killed after the first piece of its job file is written (16 MiB of about 20), the print
// leaves nothing in the output folder: the copy goes to an unnamed file, named only once whole.
TEST_F(KilledWriterTest, APrintKilledWhileItCopiesItsJobFileLeavesNothing) {
    qdtest::MakeDirs(Path("out"));
    std::unique_ptr<qdtest::SyscallStops> stops;
    pid_t pid =
        StartTraced({"print", "T610", "--pages", "25000", "-o", Path("out/job.prn")}, stops);
    if (pid < 0)
        GTEST_SKIP() << stops->failure();
    int pieces = 0;
    ASSERT_TRUE(stops->RunUntil([&](const qdtest::SyscallEntry& call) {
        return call.number == SYS_sendfile && ++pieces == 2;
    })) << qdtest::ReadHostFile(Path("qdhost.log"));
    std::vector<off_t> copying = UnnamedFiles(pid, Path("out"));
    ASSERT_EQ(copying.size(), 1u) << "the unnamed file being filled";
    EXPECT_GT(copying[0], 0);
    int status = Kill(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(Names(Path("out")), std::vector<std::string>());
}

struct InstalledFileCase {
    const char* file;
    std::string folder;
};

// The print processor library and the kernel-mode renderer are written beside the installed
// file and renamed over it: killed just before its rename, the install leaves the installed
// file as it was and a whole copy beside it, which the next install removes.
TEST_F(KilledWriterTest, AnInstallKilledBeforeItsRenameLeavesTheInstalledFileWhole) {
    const InstalledFileCase cases[] = {{"QDPRPROC.DLL", PrintProcessorFolder()},
                                       {"QDRENDK.DLL", KernelDriverFolder()}};
    for (const InstalledFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::string installed = c.folder + "/" + c.file;
        std::string built = qdtest::ReadHostFile(qdtest::DriverDir() + "/" + c.file);
        qdtest::WriteHostFile(installed, "the installed file");
        std::unique_ptr<qdtest::SyscallStops> stops;
        pid_t pid = StartTraced({"install", "T610"}, stops);
        if (pid < 0)
            GTEST_SKIP() << stops->failure();
        ASSERT_TRUE(stops->RunUntil(qdtest::RenameTo(*stops, installed)))
            << qdtest::ReadHostFile(Path("qdhost.log"));
        Kill(pid);
        EXPECT_EQ(qdtest::ReadHostFile(installed), "the installed file");
        std::vector<std::string> left = Temporaries(c.folder, c.file);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(qdtest::ReadHostFile(c.folder + "/" + left[0]) == built);

        Install();
        EXPECT_EQ(Temporaries(c.folder, c.file), std::vector<std::string>());
        EXPECT_TRUE(qdtest::ReadHostFile(installed) == built);
    }
}

// The job-information file's writer of each print, held just before it renames its
// temporary file over the file in the system folder. While it lives, another print leaves
// that temporary file alone; killed, it leaves it, and the next print's writer removes it, so
// that after any number of killed prints one temporary file at most is there.
TEST_F(KilledWriterTest, AJobInformationWriterLeavesOneTemporaryFileAtMost) {
    std::string system = qd::HostPathFromWindows(u"C:\\WINDOWS\\System32");
    auto temporaries = [&] {
        std::vector<std::string> found;
        for (const std::string& name : Names(system))
            if (name.rfind("XPP", 0) == 0 && name.size() == 15 && name.ends_with(".TMP"))
                found.push_back(name);
        return found;
    };
    auto holdWriter = [&](std::unique_ptr<qdtest::SyscallStops>& stops) {
        pid_t pid = StartTraced({"print", "T610", "--pages", "1", "-o", Path("held.prn")}, stops);
        EXPECT_TRUE(pid < 0 || stops->RunUntil(qdtest::RenameTo(*stops, "/XPPINFO.INF")))
            << qdtest::ReadHostFile(Path("qdhost.log"));
        return pid;
    };
    std::unique_ptr<qdtest::SyscallStops> stops;
    pid_t live = holdWriter(stops);
    if (live < 0)
        GTEST_SKIP() << stops->failure();
    std::vector<std::string> held = temporaries();
    ASSERT_EQ(held.size(), 1u);
    qdtest::ProgramRun next = Run({"print", "T610", "--pages", "1", "-o", Path("next.prn")});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(temporaries(), held) << "a live writer's file stays";
    stops.reset();
    EXPECT_EQ(qdtest::WaitForProgram(live), 0);
    EXPECT_EQ(temporaries(), std::vector<std::string>());

    for (int killed = 1; killed <= 3; ++killed) {
        pid_t pid = holdWriter(stops);
        ASSERT_GT(pid, 0);
        Kill(pid);
        EXPECT_EQ(temporaries().size(), 1u) << "after " << killed << " killed prints";
    }
    next = Run({"print", "T610", "--pages", "1", "-o", Path("next.prn")});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(temporaries(), std::vector<std::string>());
}

// A render held as it starts Ghostscript has its work folder beside the output, with the
// job in it. Killed there, it leaves the folder, which the next render beside it removes;
// a live render's folder stays until it ends.
TEST_F(KilledWriterTest, ARenderKilledLeavesAWorkFolderThatTheNextRenderRemoves) {
    qdtest::ProgramRun print = Run({"print", "T610", "--pages", "1", "-o", Path("job.prn")});
    ASSERT_EQ(print.exitCode, 0) << print.errors;
    qdtest::MakeDirs(Path("out"));
    auto holdRender = [&](std::unique_ptr<qdtest::SyscallStops>& stops) {
        pid_t pid = StartTraced({"render", Path("job.prn"), "-o", Path("out/held.pdf")}, stops);
        EXPECT_TRUE(pid < 0 || stops->RunUntil([](const qdtest::SyscallEntry& call) {
            return call.number == SYS_clone || call.number == SYS_clone3;
        })) << qdtest::ReadHostFile(Path("qdhost.log"));
        return pid;
    };
    std::unique_ptr<qdtest::SyscallStops> stops;
    pid_t killed = holdRender(stops);
    if (killed < 0)
        GTEST_SKIP() << stops->failure();
    Kill(killed);
    std::vector<std::string> left = Names(Path("out"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(Names(Path("out/" + left[0])), (std::vector<std::string>{"device.ps", "job.ps"}));

    pid_t live = holdRender(stops);
    std::vector<std::string> held = Names(Path("out"));
    std::erase(held, left[0]);
    ASSERT_EQ(held.size(), 1u);
    qdtest::ProgramRun next = Run({"render", Path("job.prn"), "-o", Path("out/next.pdf")});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(Names(Path("out")), (std::vector<std::string>{held[0], "next.pdf"}));
    stops.reset();
    EXPECT_EQ(qdtest::WaitForProgram(live), 0);
    EXPECT_EQ(Names(Path("out")), (std::vector<std::string>{"held.pdf", "next.pdf"}));
}

} // namespace
