#include "atomic_file.h"

#include "source_error.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/random.h>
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

// The error of an output file that cannot be written.
SourceError CannotWrite(const std::string& path, const char* what, int error) {
    return SourceError(path, "", std::string(what) + ": " + strerror(error));
}

// Fills a named temporary file beside the target, then renames it over the target; the
// temporary file is gone whenever filling or renaming fails. For file systems without
// unnamed files; a process killed while it fills the file leaves it behind.
void ReplaceThroughNamedFile(const std::string& path, const std::function<bool(int fd)>& fill) {
    std::string temp = path + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        throw CannotWrite(path, "cannot create a temporary file", errno);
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
    throw CannotWrite(path, "cannot write", saved);
}

// Gives an open unnamed file a name; false with errno set (EEXIST when the name is taken).
// The link through /proc needs no privilege; without /proc the file's own descriptor serves
// where the kernel allows it.
bool LinkAs(int fd, const std::string& name) {
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    return errno == ENOENT && linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// A name beside the target, "path.tmp-" and six letters or digits drawn at random (from the
// clock where the system gives no random bytes).
std::string NameBeside(const std::string& path) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        std::memcpy(random, &ticks, sizeof random);
    }
    std::string name = path + ".tmp-";
    for (unsigned char byte : random)
        name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

// Puts a filled unnamed file at the path: linked there when no file is, else linked to a
// free name beside it and at once renamed over what is there, so that a reader finds the old
// file or the new one. False with errno set.
bool Publish(int fd, const std::string& path) {
    constexpr int kNamesTried = 100;
    if (LinkAs(fd, path))
        return true;
    for (int tried = 0; errno == EEXIST && tried < kNamesTried; ++tried) {
        std::string beside = NameBeside(path);
        if (!LinkAs(fd, beside))
            continue;
        if (rename(beside.c_str(), path.c_str()) == 0)
            return true;
        int saved = errno;
        unlink(beside.c_str());
        errno = saved;
        return false;
    }
    return false;
}

// Fills an unnamed file in the target's folder, which the system removes whatever ends the
// process, and gives it the target's name once it is whole. File systems without unnamed
// files (EOPNOTSUPP; EISDIR from kernels that know none) get a named temporary file. The file
// is not flushed to the disk first, since an output that a machine's crash may lose is made
// again by running the command again, and the flush waits for all else the file system holds
// unwritten (milliseconds while other programs write).
void ReplaceAtomically(const std::string& path, const std::function<bool(int fd)>& fill) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR))
        return ReplaceThroughNamedFile(path, fill);
    if (fd < 0)
        throw CannotWrite(path, "cannot create a temporary file", errno);
    bool ok = fill(fd) && Publish(fd, path);
    int saved = errno;
    close(fd);
    if (!ok)
        throw CannotWrite(path, "cannot write", saved);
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
