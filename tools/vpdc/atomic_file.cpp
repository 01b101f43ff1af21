#include "atomic_file.h"

#include "source_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpdc {
namespace {

bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Copies everything from one open file to the other in the kernel, in pieces, asking
// `stopped` after each; false with errno set when a piece fails or `stopped` says so.
bool CopyAll(int from, int to, uint64_t& copied, const std::function<bool()>& stopped) {
    constexpr size_t kPiece = 16 << 20;
    for (;;) {
        if (stopped && stopped()) {
            errno = EINTR;
            return false;
        }
        ssize_t sent = sendfile(to, from, nullptr, kPiece);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0)
            return false;
        if (sent == 0)
            return true;
        copied += static_cast<uint64_t>(sent);
    }
}

// Fills a temporary file beside the target, then renames it over the target; the
// temporary file is gone whenever filling or renaming fails. The rename makes the file
// whole or absent for every reader and whatever happens to the writing process; the file
// is not flushed to the disk first, since an output that a machine's crash may lose is made
// again by running the command again, and the flush waits for all else the file system
// holds unwritten (milliseconds while other programs write).
void ReplaceAtomically(const std::string& path, const std::function<bool(int fd)>& fill) {
    std::string temp = path + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        throw SourceError(path, "",
                          std::string("cannot create a temporary file: ") + strerror(errno));
    // The temporary file is private to its creator; the result gets the usual permissions.
    mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && fill(fd);
    int saved = errno;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), path.c_str()) == 0)
        return;
    saved = errno ? errno : saved;
    unlink(temp.c_str());
    throw SourceError(path, "", std::string("cannot write: ") + strerror(saved));
}

} // namespace

void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
    ReplaceAtomically(path, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

uint64_t CopyFileAtomically(const std::string& source, const std::string& path) {
    int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        throw SourceError(source, "", std::string("cannot open: ") + strerror(errno));
    try {
        uint64_t copied = CopyFileAtomically(from, path, {});
        close(from);
        return copied;
    } catch (const SourceError&) {
        close(from);
        throw;
    }
}

uint64_t CopyFileAtomically(int source, const std::string& path,
                            const std::function<bool()>& stopped) {
    uint64_t copied = 0;
    ReplaceAtomically(path, [&](int to) { return CopyAll(source, to, copied, stopped); });
    return copied;
}

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SourceError(path, "", "cannot open");
    std::vector<unsigned char> bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk), in.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (in.bad())
        throw SourceError(path, "", "cannot read");
    return bytes;
}

std::string ReadTextFile(const std::string& path) {
    std::vector<unsigned char> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace vpdc
