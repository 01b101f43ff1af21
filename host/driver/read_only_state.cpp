/*
 * Finds the first folder of the machine's state that cannot be written and words a message naming
 * it. ReadOnlyStateFolder normalizes the state root; for an existing root it tests the root, then
 * the folders beneath it, and for a root not made yet it tests the nearest folder that exists
 * above it. Only EROFS or EACCES from access(W_OK) count as read-only, so any other failure of the
 * test counts as writable.
 */
#include "read_only_state.h"

#include <qd/platform.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace qdhost {
namespace {

namespace fs = std::filesystem;

// The folders beneath the state root looked at, at most: the state holds a few dozen.
constexpr size_t kMostFolders = 1000;

bool CannotBeWritten(const fs::path& folder) {
    return access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
}

std::string StateFolder(const fs::path& folder) {
    return "the state folder " + folder.string() + " is read-only";
}

std::optional<std::string> ReadOnlyAncestor(const fs::path& root) {
    std::error_code error;
    fs::path folder = root.parent_path();
    // Climbs until a folder exists, the path is empty, or it is the file system root, whose parent
    // is itself; for /a/b/c with only /a present this stops at /a.
    while (!folder.empty() && !fs::exists(folder, error) && folder != folder.parent_path())
        folder = folder.parent_path();
    if (folder.empty() || !CannotBeWritten(folder))
        return std::nullopt;
    return "the folder " + folder.string() + ", which would hold the state folder " +
           root.string() + ", is read-only";
}

std::optional<std::string> ReadOnlyBeneath(const fs::path& root) {
    std::error_code error;
    fs::recursive_directory_iterator folder(root, fs::directory_options::skip_permission_denied,
                                            error);
    for (size_t looked = 0;
         !error && folder != fs::recursive_directory_iterator() && looked < kMostFolders;
         folder.increment(error)) {
        // Links and files are neither tested nor counted toward kMostFolders, so a link cannot
        // lead the walk out of the state tree.
        if (folder->is_symlink(error) || !folder->is_directory(error))
            continue;
        ++looked;
        if (CannotBeWritten(folder->path()))
            return StateFolder(folder->path());
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReadOnlyStateFolder() {
    fs::path root = fs::path(qd::StateRoot()).lexically_normal();
    // A root such as "/x/state/" keeps an empty file name after normalizing; its parent path
    // "/x/state" is the folder itself.
    if (!root.has_filename())
        root = root.parent_path();
    std::error_code error;
    if (!fs::is_directory(root, error))
        return ReadOnlyAncestor(root);
    if (CannotBeWritten(root))
        return StateFolder(root);
    return ReadOnlyBeneath(root);
}

} // namespace qdhost
