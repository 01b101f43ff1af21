// Data files loaded into memory for kernel-mode callers. The file is read whole when it is
// loaded, so a later change of the file on disk never changes (or breaks) a view in use.
#include <qd/engine_control.h>
#include <qd/platform.h>
#include <winddi.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

struct LoadedFile {
    std::vector<BYTE> bytes;
};

std::atomic<size_t> alive{0};

constexpr char16_t kWindowsFolder[] = u"C:\\WINDOWS";

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && qd::EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// "%SystemRoot%\..." and "\SystemRoot\..." name files below the Windows folder.
std::u16string ExpandSystemRoot(std::u16string_view path) {
    for (std::u16string_view root : {u"%SystemRoot%", u"\\SystemRoot"})
        if (StartsWithNoCase(path, root))
            return kWindowsFolder + std::u16string(path.substr(root.size()));
    return std::u16string(path);
}

bool ReadWhole(int fd, std::vector<BYTE>& bytes) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > UINT32_MAX)
        return false;
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

namespace qd {

size_t EngineModules() {
    return alive.load();
}

} // namespace qd

extern "C" {

HANDLE APIENTRY EngLoadModule(LPWSTR pwsz) {
    if (!pwsz)
        return nullptr;
    std::string host = qd::HostPathFromWindows(ExpandSystemRoot(pwsz));
    if (host.empty())
        return nullptr;
    int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto* file = new LoadedFile;
    bool read = ReadWhole(fd, file->bytes);
    close(fd);
    if (!read) {
        delete file;
        return nullptr;
    }
    ++alive;
    return file;
}

PVOID APIENTRY EngMapModule(HANDLE h, PULONG pSize) {
    if (!h)
        return nullptr;
    auto* file = static_cast<LoadedFile*>(h);
    static BYTE empty;
    if (pSize)
        *pSize = static_cast<ULONG>(file->bytes.size());
    return file->bytes.empty() ? &empty : file->bytes.data();
}

VOID APIENTRY EngFreeModule(HANDLE h) {
    if (!h)
        return;
    delete static_cast<LoadedFile*>(h);
    --alive;
}

} // extern "C"
