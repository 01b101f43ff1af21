// Whole-file reads of state files, for the kernel's and the engine's readers.
#include <qd/persistence.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qd {

DWORD ReadStateFile(const std::string& path, std::string& bytes, uint64_t most) {
    // Opened without waiting, so that a FIFO or a device found at the path is refused by the
    // look below instead of holding the caller until another process opens its other end.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_READ_FAULT;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ERROR_FILE_CORRUPT;
    }
    std::string content;
    char chunk[65536];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
        content.append(chunk, n > 0 ? static_cast<size_t>(n) : 0);
        if (content.size() > most)
            break;
    }
    int saved = errno;
    close(fd);
    errno = saved;
    if (content.size() > most)
        return ERROR_FILE_TOO_LARGE;
    if (n < 0)
        return ERROR_READ_FAULT;
    bytes = std::move(content);
    return ERROR_SUCCESS;
}

} // namespace qd
