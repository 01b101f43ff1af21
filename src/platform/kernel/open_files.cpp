// Open files and their sharing.
#include "open_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace qd::kernel {
namespace {

using Key = std::pair<dev_t, ino_t>;

// Holds every live OpenFile under its device and inode. A multimap is used because several opens
// of one file share a key. The map is allocated with new and never deleted, so an OpenFile
// destroyed late at exit still finds it.
std::multimap<Key, const OpenFile*>& Opens() {
    static auto* opens = new std::multimap<Key, const OpenFile*>;
    return *opens;
}

Key KeyOf(const FileIdentity& identity) {
    return {identity.device, identity.inode};
}

} // namespace

// GENERIC_ALL and MAXIMUM_ALLOWED each count as all three uses. For example, GENERIC_READ | DELETE
// gives kUseRead | kUseDelete.
DWORD UsesOfAccess(DWORD desired) {
    DWORD uses = 0;
    if (desired & (GENERIC_READ | GENERIC_EXECUTE | GENERIC_ALL | MAXIMUM_ALLOWED | FILE_READ_DATA |
                   FILE_EXECUTE))
        uses |= kUseRead;
    if (desired &
        (GENERIC_WRITE | GENERIC_ALL | MAXIMUM_ALLOWED | FILE_WRITE_DATA | FILE_APPEND_DATA))
        uses |= kUseWrite;
    if (desired & (DELETE | GENERIC_ALL | MAXIMUM_ALLOWED))
        uses |= kUseDelete;
    return uses;
}

OpenFile::OpenFile(int fd, const FileIdentity& identity, DWORD uses, DWORD share,
                   std::string hostPath, bool deleteOnClose, bool appendOnly)
    : fd_(fd), identity_(identity), uses_(uses), share_(share), hostPath_(std::move(hostPath)),
      deleteOnClose_(deleteOnClose), appendOnly_(appendOnly) {
    // The caller holds SharingLock(), so the check in SharingAllows and this insertion cannot be
    // split by another open of the same file.
    Opens().emplace(KeyOf(identity_), this);
}

OpenFile::~OpenFile() {
    // The destructor takes the lock itself. It erases only this object's entry, leaving the other
    // opens under the same key.
    std::lock_guard guard(SharingLock());
    auto range = Opens().equal_range(KeyOf(identity_));
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == this) {
            Opens().erase(it);
            break;
        }
    }
    // The descriptor is closed only after the entry is gone. A delete-on-close open then unlinks
    // its host path.
    close(fd_);
    if (deleteOnClose_)
        unlink(hostPath_.c_str());
}

std::mutex& SharingLock() {
    static std::mutex lock;
    return lock;
}

bool SharingAllows(const FileIdentity& identity, DWORD uses, DWORD share) {
    auto range = Opens().equal_range(KeyOf(identity));
    for (auto it = range.first; it != range.second; ++it) {
        const OpenFile& other = *it->second;
        // Suppose one open reads and shares only FILE_SHARE_READ, and a new open asks for write.
        // Then kUseWrite & ~FILE_SHARE_READ is nonzero, so the new open is refused.
        if ((uses & ~other.share_) || (other.uses_ & ~share))
            return false;
    }
    return true;
}

// stat follows symbolic links, so two paths that lead to one file yield the same identity.
bool IdentityOf(const std::string& hostPath, FileIdentity& identity) {
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0)
        return false;
    identity = {st.st_dev, st.st_ino};
    return true;
}

} // namespace qd::kernel
