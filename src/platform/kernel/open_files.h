// Open files and the sharing rules between them: an open is refused while another open of
// the same file does not share what the new one asks for, or asks for what the new one
// does not share, as on Windows.
#pragma once

#include "handles.h"

#include <sys/types.h>

#include <mutex>
#include <string>

namespace qd::kernel {

// What an open does with its file, in the bit positions of the FILE_SHARE_ flags.
inline constexpr DWORD kUseRead = FILE_SHARE_READ;
inline constexpr DWORD kUseWrite = FILE_SHARE_WRITE;
inline constexpr DWORD kUseDelete = FILE_SHARE_DELETE;

// The uses an access mask asks for.
DWORD UsesOfAccess(DWORD desiredAccess);

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

class OpenFile : public KernelObject {
public:
    // Takes over fd and joins the opens of its file; call under SharingLock().
    OpenFile(int fd, const FileIdentity& identity, DWORD uses, DWORD share, std::string hostPath,
             bool deleteOnClose, bool appendOnly);
    ~OpenFile() override;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    bool CanRead() const { return uses_ & kUseRead; }
    bool CanWrite() const { return uses_ & kUseWrite; }
    bool appendOnly() const { return appendOnly_; }

private:
    friend bool SharingAllows(const FileIdentity&, DWORD, DWORD);
    int fd_;
    FileIdentity identity_;
    DWORD uses_;
    DWORD share_;
    std::string hostPath_;
    bool deleteOnClose_;
    bool appendOnly_;
};

// The lock that keeps a sharing check and the open that follows it together.
std::mutex& SharingLock();
// Whether a new open with these uses and sharing may join the opens of the file; call under
// SharingLock().
bool SharingAllows(const FileIdentity& identity, DWORD uses, DWORD share);
// The identity of the file at a host path; false when there is none.
bool IdentityOf(const std::string& hostPath, FileIdentity& identity);

} // namespace qd::kernel
