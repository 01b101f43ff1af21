// State files under the root: atomic replacement (temporary file, flush, rename) with the
// persisted-write fault of the machine settings, the removal of temporary files that dead
// writers left, and file names for names that compare without regard to case.
#include "errno_map.h"
#include "file_paths.h"
#include "machine.h"
#include "state_files.h"

#include <qd/persistence.h>
#include <qd/platform.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace qd {
namespace {

// Escaped names up to this length are kept whole; longer ones are cut and end in a hash.
constexpr size_t kLongestFileName = 200;

// FNV-1a, to tell long names apart once they are cut.
uint64_t NameHash(std::u16string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (char16_t c : name) {
        // Folding first gives every spelling of a name the same hash; each 16-bit unit is fed in
        // as its low byte and then its high byte.
        c = FoldCase(c);
        hash = (hash ^ (c & 0xFF)) * 1099511628211ull;
        hash = (hash ^ (c >> 8)) * 1099511628211ull;
    }
    return hash;
}

} // namespace

namespace kernel {

// pwrite may write fewer bytes than asked, so the loop goes on from where it stopped; an
// interrupted call is retried, and a write of zero bytes counts as a failure.
bool WriteAllAt(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
        at += n;
    }
    return true;
}

// A folder that cannot be opened, or whose sync fails, is passed over without an error.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// FALLOC_FL_KEEP_SIZE reserves the blocks without changing the file's length; of the failures,
// only a lack of room or quota gives false.
bool KeepSpace(int fd, uint64_t size) {
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return true;
    return errno != ENOSPC && errno != EDQUOT;
}

DWORD WriteBeside(const std::string& path, std::string_view bytes, bool flush, uint64_t kept,
                  std::string& temporary) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error)
        return ErrorFromErrno(error.value(), ERROR_WRITE_FAULT);
    temporary = path + ".XXXXXX";
    // mkostemp fills in the XXXXXX in place, so temporary holds the real name that the caller
    // renames or removes.
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    // Space is reserved only when kept goes beyond the bytes written; the mode is set to 0644
    // because mkostemp makes the file 0600.
    bool ok = (kept <= bytes.size() || KeepSpace(fd, kept)) && WriteAllAt(fd, bytes, 0) &&
              fchmod(fd, 0644) == 0 && (!flush || fsync(fd) == 0);
    // errno is saved before close can change it, and a failed close fails the call as well.
    int saved = errno;
    ok = close(fd) == 0 && ok;
    if (ok)
        return ERROR_SUCCESS;
    unlink(temporary.c_str());
    return ErrorFromErrno(saved, ERROR_WRITE_FAULT);
}

void RemoveFilesOf(const std::string& folder, const std::function<bool(std::string_view)>& which) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir))
        if (which(entry->d_name))
            unlink((folder + "/" + entry->d_name).c_str());
    closedir(dir);
}

DWORD WriteFileAtomically(const std::string& path, std::string_view bytes, bool flush) {
    std::string temporary;
    if (DWORD written = WriteBeside(path, bytes, flush, 0, temporary))
        return written;
    // rename replaces the target in one step, so readers see either the old file or the new one
    // whole; the folder sync then makes the rename itself last.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        unlink(temporary.c_str());
        return ErrorFromErrno(saved, ERROR_WRITE_FAULT);
    }
    if (flush)
        SyncFolder(FolderOf(path));
    return ERROR_SUCCESS;
}

} // namespace kernel

// Each replacement consults NextPersistedWriteFails before it touches the disk, so a failure
// signalled there leaves the file as it was.
DWORD ReplaceStateFile(const std::string& path, std::string_view bytes) {
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    return kernel::WriteFileAtomically(path, bytes, true);
}

DWORD ReplaceStateFileUnflushed(const std::string& path, std::string_view bytes) {
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    return kernel::WriteFileAtomically(path, bytes, false);
}

DWORD RemoveStateFile(const std::string& path) {
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    // A file that is already gone counts as removed.
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        return kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    kernel::SyncFolder(kernel::FolderOf(path));
    return ERROR_SUCCESS;
}

// Matches the target's name, a dot and six letters or digits, the names mkostemp makes:
// "u.json.a1B2c3" for "u.json".
bool IsTemporaryOf(std::string_view file, std::string_view target) {
    constexpr size_t kSuffix = 7; // ".XXXXXX" of mkstemp
    if (file.size() != target.size() + kSuffix || !file.starts_with(target) ||
        file[target.size()] != '.')
        return false;
    return std::all_of(file.end() - kSuffix + 1, file.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Only names built on this target's file name are removed; the folder's other files stay.
void RemoveLeftTemporaries(const std::string& path) {
    std::string target = std::filesystem::path(path).filename();
    kernel::RemoveFilesOf(kernel::FolderOf(path),
                          [&](std::string_view file) { return IsTemporaryOf(file, target); });
}

// Units that are A-Z, digits, '-', '_' or space after folding pass through; any other unit becomes
// '%' and four hex digits, so '.' becomes %002E.
std::string StateFileName(std::u16string_view name) {
    std::string out;
    for (char16_t c : name) {
        c = FoldCase(c);
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' ||
            c == u' ') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "%%%04X", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    // An empty name becomes %0000, so the file name is never empty.
    if (out.empty())
        out = "%0000";
    // Names longer than 200 characters keep their first 183, then '~' and 16 hex digits of the
    // hash, 200 in all, so long names that share a start stay apart.
    if (out.size() > kLongestFileName) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "~%016llX",
                      static_cast<unsigned long long>(NameHash(name)));
        out = out.substr(0, kLongestFileName - 17) + hash;
    }
    return out;
}

} // namespace qd
