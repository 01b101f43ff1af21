/*
 * Mounts a tmpfs of a given size in a fresh temporary folder, keeping why when making the folder
 * or mounting fails, and can fill it with one filler file to leave a chosen number of bytes free;
 * the destructor detaches the mount and removes the folder.
 */
#include "small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace qdtest {

SmallDisk::SmallDisk(uint64_t bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qd-disk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why_ = std::strerror(errno);
        return;
    }
    path_ = pattern;
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_)
        why_ = std::string("mounting a tmpfs: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty())
        rmdir(path_.c_str());
}

uint64_t SmallDisk::Free() const {
    struct statvfs info;
    if (statvfs(path_.c_str(), &info) != 0)
        return 0;
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

void SmallDisk::LeaveFree(uint64_t left) {
    std::string filler = path_ + "/filler";
    // The old filler goes first so that Free measures all the space; GiveBack passes UINT64_MAX,
    // never below the free space, so it only removes the filler.
    unlink(filler.c_str());
    uint64_t free = Free();
    if (left >= free)
        return;
    int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // Whole pages: a tmpfs counts space in them.
    uint64_t take = (free - left) / 4096 * 4096;
    [[maybe_unused]] int taken = posix_fallocate(fd, 0, static_cast<off_t>(take));
    close(fd);
}

} // namespace qdtest
