#include "atomic_file.h"

#include "source_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <iterator>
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

} // namespace

void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::string temp = path + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        throw SourceError(path, "",
                          std::string("cannot create a temporary file: ") + strerror(errno));
    // The temporary file is private to its creator; the result gets the usual permissions.
    mode_t mask = umask(0);
    umask(mask);
    bool ok =
        fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    int saved = errno;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), path.c_str()) == 0)
        return;
    saved = errno ? errno : saved;
    unlink(temp.c_str());
    throw SourceError(path, "", std::string("cannot write: ") + strerror(saved));
}

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SourceError(path, "", "cannot open");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad())
        throw SourceError(path, "", "cannot read");
    return bytes;
}

std::string ReadTextFile(const std::string& path) {
    std::vector<unsigned char> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace vpdc
