/*
 * Gives each render its own mkdtemp folder beside the target and holds an exclusive flock on it
 * for the object's life. Before that, it sweeps the folders whose lock no process holds.
 */
#include "work_folder.h"

#include "host_error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace fs = std::filesystem;

namespace qdhost {
namespace {

constexpr char kPrefix[] = ".qdhost-render-";
constexpr size_t kRandomChars = 6; // mkdtemp's XXXXXX

bool IsWorkFolderName(const std::string& name) {
    std::string prefix = kPrefix;
    // Only the exact form mkdtemp makes, the prefix and six letters or digits, counts as a work
    // folder.
    return name.size() == prefix.size() + kRandomChars && name.starts_with(prefix) &&
           std::all_of(name.begin() + prefix.size(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Removes a work folder when its lock is free and it holds files: its render is gone.
void RemoveIfLeft(const fs::path& folder) {
    // O_NOFOLLOW stops a link named like a work folder from being opened in place of its target.
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    std::error_code failure;
    // The non-blocking lock succeeds only when no live process holds it. An empty folder is left
    // alone, since a new folder stays empty until its owner locks it. Closing fd releases the lock
    // taken here.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && !fs::is_empty(folder, failure) && !failure)
        fs::remove_all(folder, failure);
    close(fd);
}

void RemoveLeftWorkFolders(const fs::path& beside) {
    std::error_code failure;
    // Errors are swallowed: a folder that cannot be read is just not swept.
    for (const fs::directory_entry& entry : fs::directory_iterator(beside, failure))
        if (IsWorkFolderName(entry.path().filename()) && entry.is_directory(failure) &&
            !entry.is_symlink(failure))
            RemoveIfLeft(entry.path());
}

} // namespace

WorkFolder::WorkFolder(const fs::path& beside) {
    RemoveLeftWorkFolders(beside);
    std::string pattern = (beside / (std::string(kPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw Failure("cannot write in " + beside.string());
    path_ = pattern;
    lock_ = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On failure the folder is still empty, so fs::remove is enough to take it away.
    if (lock_ < 0 || flock(lock_, LOCK_EX) != 0) {
        std::error_code ignored;
        fs::remove(path_, ignored);
        if (lock_ >= 0)
            close(lock_);
        throw Failure("cannot write in " + beside.string());
    }
}

WorkFolder::~WorkFolder() {
    std::error_code ignored;
    // The folder is removed while the lock is still held, so no other render finds its lock free
    // and sweeps it partway through.
    fs::remove_all(path_, ignored);
    close(lock_);
}

} // namespace qdhost
