// Windows paths for the file calls and the machine's folders under the state root.
#include "file_paths.h"

#include <qd/platform.h>

#include <sys/stat.h>

#include <filesystem>
#include <mutex>

namespace qd::kernel {

// The static ensuredRoot remembers the last root whose folders were made. A different StateRoot
// makes them again, and the mutex guards both the check and the update. Making System32 also makes
// C:\WINDOWS above it. Creation errors are ignored, and the root is still marked done.
void EnsureMachineFolders() {
    static std::mutex lock;
    static std::string ensuredRoot;
    std::string root = StateRoot();
    std::lock_guard guard(lock);
    if (root == ensuredRoot)
        return;
    std::error_code ignored;
    for (const char16_t* folder : {kSystemFolder, kTempFolder})
        std::filesystem::create_directories(HostPathFromWindows(folder), ignored);
    ensuredRoot = root;
}

std::string FilePath(LPCWSTR windowsPath) {
    if (!windowsPath || !*windowsPath) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return "";
    }
    // Wildcards belong to searches, so a file call that is given one fails with
    // ERROR_INVALID_NAME.
    if (std::u16string_view(windowsPath).find_first_of(u"*?") != std::u16string_view::npos) {
        SetLastError(ERROR_INVALID_NAME);
        return "";
    }
    EnsureMachineFolders();
    std::string host = HostPathFromWindows(windowsPath);
    // HostPathFromWindows gives an empty path for a path on no drive of the machine.
    if (host.empty())
        SetLastError(ERROR_PATH_NOT_FOUND);
    return host;
}

std::string FolderOf(const std::string& hostPath) {
    size_t cut = hostPath.find_last_of('/');
    // "/a/b" gives "/a", while "/a" and a path with no slash both give "/".
    return cut == std::string::npos || cut == 0 ? "/" : hostPath.substr(0, cut);
}

DWORD MissingPathError(const std::string& hostPath) {
    struct stat st;
    bool folder = stat(FolderOf(hostPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return folder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

} // namespace qd::kernel
