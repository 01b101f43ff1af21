/*
 * Mounts tmpfs, bind and read-only folders for a test after moving the whole process once into a
 * private mount namespace; each target is recorded so the destructor detaches them in reverse
 * order. Tmpfs targets are kept apart, and only they may be filled, emptied or resized. Failures
 * come back as messages built from errno.
 */
#include "test_mounts.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace qdtest {
namespace {

// A tmpfs that Fill would fill is never larger than this.
constexpr size_t kMostFilled = 64u << 20;

std::string Why(const char* call) {
    return std::string(call) + " is not permitted here: " + std::strerror(errno);
}

// The process's own mount namespace, entered once; "" or why it cannot be.
std::string OwnMountNamespace() {
    // The static runs the lambda once per process, so later calls reuse its result, success or
    // failure, without unsharing again.
    static std::string why = [] {
        if (unshare(CLONE_NEWNS) != 0)
            return Why("unshare(CLONE_NEWNS)");
        // Making every mount private keeps the mounts made afterwards from spreading back to the
        // namespace the process left.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Why("making the mounts private");
        return std::string();
    }();
    return why;
}

// The free bytes of a tmpfs no larger than Fill fills; none for another file system.
std::optional<size_t> FreeBytesOfSmallTmpfs(const std::string& folder) {
    struct statfs fileSystem = {};
    // Anything but a tmpfs of at most 64 MiB is refused, which caps how much Fill can write.
    if (statfs(folder.c_str(), &fileSystem) != 0 || fileSystem.f_type != TMPFS_MAGIC ||
        static_cast<size_t>(fileSystem.f_blocks) * fileSystem.f_bsize > kMostFilled)
        return std::nullopt;
    return static_cast<size_t>(fileSystem.f_bavail) * fileSystem.f_bsize;
}

} // namespace

TestMounts::~TestMounts() {
    for (auto folder = mounted_.rbegin(); folder != mounted_.rend(); ++folder)
        umount2(folder->c_str(), MNT_DETACH);
}

std::string TestMounts::Mount(const std::string& source, const std::string& target,
                              const char* type, unsigned long flags, const std::string& options) {
    if (std::string why = OwnMountNamespace(); !why.empty())
        return why;
    std::error_code ignored;
    std::filesystem::create_directories(target, ignored);
    if (mount(source.c_str(), target.c_str(), type, flags, options.c_str()) != 0)
        return Why("mount");
    mounted_.push_back(target);
    return "";
}

std::string TestMounts::Tmpfs(const std::string& folder, size_t bytes) {
    std::string why = Mount("tmpfs", folder, "tmpfs", 0, "size=" + std::to_string(bytes));
    if (why.empty())
        tmpfs_.push_back(folder);
    return why;
}

std::string TestMounts::Bind(const std::string& from, const std::string& to) {
    return Mount(from, to, nullptr, MS_BIND, "");
}

std::string TestMounts::ReadOnly(const std::string& folder) {
    // Binding the folder onto itself gives a mount of its own whose flags can change alone; the
    // remount then makes only that bind read-only.
    if (std::string why = Bind(folder, folder); !why.empty())
        return why;
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return Why("remounting read-only");
    return "";
}

bool TestMounts::IsOwnTmpfs(const std::string& folder) const {
    return std::find(tmpfs_.begin(), tmpfs_.end(), folder) != tmpfs_.end();
}

bool TestMounts::Fill(const std::string& folder, size_t room) {
    std::optional<size_t> free = FreeBytesOfSmallTmpfs(folder);
    // IsOwnTmpfs compares path strings exactly, so the folder must be spelled as it was given to
    // Tmpfs.
    if (!IsOwnTmpfs(folder) || !free || *free < room)
        return false;
    int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    static const char page[4096] = {};
    bool written = true;
    // Writes zero pages until free minus room bytes are taken: 16384 free with 4096 room writes
    // 12288 bytes in three writes.
    for (size_t left = *free - room; written && left > 0;) {
        size_t bytes = std::min(left, sizeof page);
        written = write(fd, page, bytes) == static_cast<ssize_t>(bytes);
        left -= bytes;
    }
    return close(fd) == 0 && written;
}

void TestMounts::Unfill(const std::string& folder) {
    if (IsOwnTmpfs(folder))
        unlink((folder + "/filler").c_str());
}

bool TestMounts::Resize(const std::string& folder, size_t bytes) {
    std::string options = "size=" + std::to_string(bytes);
    return IsOwnTmpfs(folder) &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT, options.c_str()) == 0;
}

} // namespace qdtest
