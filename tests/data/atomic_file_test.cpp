// Output files written whole or not at all: a copy of a file lands with every byte, replaces
// what was there, and leaves nothing behind when the source or the target folder is missing
// or the copy is stopped. While it runs, the folder shows no file of it where the file system
// has unnamed files, and a named temporary file where it has none.
#include <atomic_file.h>
#include <source_error.h>

#include <temp_root.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The names in a folder.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

#if defined(__x86_64__)
constexpr __u32 kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr __u32 kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr __u32 kAuditArch = 0;
#endif

// From now on, the file systems of this process have no unnamed files: an open with
// O_TMPFILE fails with EOPNOTSUPP, as on a file system without them. False when that cannot
// be arranged here.
bool RefuseUnnamedFiles() {
    // The flags of openat, its third argument (the low half of it), and the flag of an
    // unnamed file in them (O_TMPFILE also holds O_DIRECTORY).
    constexpr __u32 kFlags = offsetof(seccomp_data, args) + 2 * sizeof(__u64);
    constexpr __u32 kUnnamed = O_TMPFILE & ~O_DIRECTORY;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 0, 5),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlags),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
    return kAuditArch != 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs `check` in a child process, with unnamed files refused when asked; the text it
// answers (what it found wrong), "" when all was right.
std::string InChild(bool refuseUnnamed, const std::function<std::string()>& check) {
    int out[2];
    if (pipe(out) != 0)
        return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        std::string found = refuseUnnamed && !RefuseUnnamedFiles() ? "no filter" : check();
        bool told = write(out[1], found.data(), found.size()) == ssize_t(found.size());
        _exit(told ? 0 : 1);
    }
    close(out[1]);
    std::string found;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? found : "the child failed";
}

class AtomicFileTest : public qdtest::RootedTest {
protected:
    std::string File(const std::string& name) const { return root.path() + "/" + name; }

    // Copies the source into the target, telling the folder's names while the copy runs (at
    // its last step, with every byte copied) and stopping it there when asked.
    std::vector<std::string> CopyWatched(const std::string& target, bool stop) const {
        std::vector<std::string> during;
        int source = open(File("source").c_str(), O_RDONLY | O_CLOEXEC);
        int asked = 0;
        try {
            vpdc::CopyFileAtomically(source, target, [&] {
                if (++asked == 2)
                    during = Names(root.path());
                return stop && asked == 2;
            });
        } catch (const vpdc::SourceError&) {
        }
        close(source);
        return during;
    }
};

TEST_F(AtomicFileTest, ACopyHoldsEveryByteAndReplacesTheTarget) {
    std::string large(3 << 20, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 131 >> 3);
    const std::string contents[] = {"", std::string("\0\r\n\xFF", 4), large};
    for (const std::string& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        qdtest::WriteHostFile(File("source"), bytes);
        qdtest::WriteHostFile(File("target"), "what was there before");
        EXPECT_EQ(vpdc::CopyFileAtomically(File("source"), File("target")), bytes.size());
        EXPECT_TRUE(qdtest::ReadHostFile(File("target")) == bytes);
        EXPECT_EQ(Names(root.path()), (std::vector<std::string>{"source", "target"}));
    }
}

TEST_F(AtomicFileTest, AFailedCopyLeavesTheTargetAsItWas) {
    qdtest::WriteHostFile(File("source"), "job");
    qdtest::WriteHostFile(File("target"), "kept");
    struct Failure {
        std::string source, target, named;
    };
    const Failure failures[] = {
        {File("missing"), File("target"), File("missing")},
        {File("source"), File("no folder/target"), File("no folder/target")},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.source + " -> " + f.target);
        try {
            vpdc::CopyFileAtomically(f.source, f.target);
            ADD_FAILURE() << "the copy succeeded";
        } catch (const vpdc::SourceError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(f.named + ": ", 0), 0u) << error.what();
        }
        EXPECT_EQ(qdtest::ReadHostFile(File("target")), "kept");
        EXPECT_EQ(Names(root.path()), (std::vector<std::string>{"source", "target"}));
    }
}

struct FileSystemCase {
    const char* name;
    bool unnamedFiles;
};

// Copies that complete, into a file that was there and into a new one, and a copy stopped
// before its end, on a file system with unnamed files and on one without. A finished copy
// holds every byte with the usual permissions; a stopped one leaves the folder as it was.
TEST_F(AtomicFileTest, WhileACopyRunsOnlyAFileSystemWithoutUnnamedFilesShowsIt) {
    const FileSystemCase cases[] = {{"with unnamed files", true}, {"without unnamed files", false}};
    std::string bytes(3 << 20, 'j');
    mode_t mask = umask(0);
    umask(mask);
    for (const FileSystemCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string found = InChild(!c.unnamedFiles, [&] {
            std::string wrong;
            auto expect = [&](bool holds, const std::string& what) {
                if (!holds)
                    wrong += what + "; ";
            };
            fs::remove(File("new"));
            qdtest::WriteHostFile(File("source"), bytes);
            qdtest::WriteHostFile(File("target"), "kept");
            std::vector<std::string> during = CopyWatched(File("target"), true);
            expect(during.size() == (c.unnamedFiles ? 2u : 3u), "files during the stopped copy");
            expect(Names(root.path()) == std::vector<std::string>{"source", "target"},
                   "files after the stopped copy");
            expect(qdtest::ReadHostFile(File("target")) == "kept", "the target after stopping");
            for (const char* target : {"target", "new"}) {
                during = CopyWatched(File(target), false);
                size_t named = std::count_if(during.begin(), during.end(), [&](auto& name) {
                    return name.rfind(std::string(target) + ".tmp-", 0) == 0;
                });
                expect(named == (c.unnamedFiles ? 0u : 1u), std::string("temporary of ") + target);
                expect(qdtest::ReadHostFile(File(target)) == bytes,
                       std::string("bytes of ") + target);
                struct stat st = {};
                expect(stat(File(target).c_str(), &st) == 0 &&
                           (st.st_mode & 0777) == (0666 & ~mask),
                       std::string("permissions of ") + target);
            }
            expect(Names(root.path()) == std::vector<std::string>{"new", "source", "target"},
                   "files at the end");
            return wrong;
        });
        EXPECT_EQ(found, "");
    }
}

} // namespace
