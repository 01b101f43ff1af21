// Listing folders: FindFirstFileW, FindNextFileW and FindClose with Windows' wildcards
// (* and ?, "*.*" for every name), matched without regard to case; "." and ".." come first
// outside a drive's root, the other names follow in order of their upper-case form.
#include "file_paths.h"
#include "handles.h"

#include <qd/platform.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace qd::kernel;

namespace {

// FindFirstFileW splits the path at its last slash or backslash into a folder and a pattern, and
// maps the folder to a host path. List then reads that host folder once, keeps each entry whose
// name MatchesName accepts and stat can read, and sorts the results as WIN32_FIND_DATAW. The
// finished list lives in a FileSearch in the handle table. The first entry is returned at once,
// FindNextFileW hands out the rest by advancing next, and FindClose removes the search, so changes
// to the folder after the first call are not seen.
constexpr int64_t kUnixEpochTicks = 116444736000000000;

class FileSearch : public KernelObject {
public:
    bool ClosedByCloseHandle() const override { return false; }
    std::vector<WIN32_FIND_DATAW> found;
    size_t next = 0;
};

bool Matches(std::u16string_view pattern, std::u16string_view name) {
    if (pattern.empty())
        return name.empty();
    // A star tries every split of the name, from the empty one to the whole rest; "*.TXT" against
    // "a.txt" fails at skip 0 ('.' against 'a') and matches at skip 1, where FoldCase makes the
    // letters equal.
    if (pattern[0] == u'*') {
        for (size_t skip = 0; skip <= name.size(); ++skip)
            if (Matches(pattern.substr(1), name.substr(skip)))
                return true;
        return false;
    }
    if (name.empty())
        return false;
    if (pattern[0] != u'?' && qd::FoldCase(pattern[0]) != qd::FoldCase(name[0]))
        return false;
    return Matches(pattern.substr(1), name.substr(1));
}

// Windows lets a pattern ending in ".*" match names without an extension too.
bool MatchesName(std::u16string_view pattern, std::u16string_view name) {
    // Example: "*.*" against "README" fails the plain match for want of a dot, then passes as "*"
    // alone.
    if (Matches(pattern, name))
        return true;
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*" &&
           name.find(u'.') == std::u16string_view::npos &&
           Matches(pattern.substr(0, pattern.size() - 2), name);
}

// Seconds times ten million plus nanoseconds over a hundred give 100-nanosecond ticks, offset by
// kUnixEpochTicks; tv_sec 1 with tv_nsec 500 lands 10000005 ticks past it, and the sum is split
// into low and high 32 bits.
FILETIME FileTimeOf(const timespec& time) {
    int64_t ticks =
        kUnixEpochTicks + static_cast<int64_t>(time.tv_sec) * 10000000 + time.tv_nsec / 100;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FIND_DATAW FindDataOf(const std::u16string& name, const struct stat& st) {
    WIN32_FIND_DATAW data = {};
    data.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if ((st.st_mode & S_IWUSR) == 0)
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    data.ftCreationTime = FileTimeOf(st.st_ctim);
    data.ftLastAccessTime = FileTimeOf(st.st_atim);
    data.ftLastWriteTime = FileTimeOf(st.st_mtim);
    uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    std::memcpy(data.cFileName, name.c_str(),
                std::min<size_t>(name.size(), MAX_PATH - 1) * sizeof(WCHAR));
    return data;
}

std::u16string UpperCase(std::u16string text) {
    for (auto& c : text)
        c = qd::FoldCase(c);
    return text;
}

// The entries of a host folder whose names match, in Windows' order.
std::vector<WIN32_FIND_DATAW> List(const std::string& folder, std::u16string_view pattern,
                                   bool driveRoot) {
    std::vector<std::pair<std::u16string, WIN32_FIND_DATAW>> entries;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return {};
    while (dirent* entry = readdir(dir)) {
        std::u16string name = qd::ToUtf16(entry->d_name);
        bool dots = name == u"." || name == u"..";
        struct stat st;
        // The dot entries are dropped at a drive's root, and any entry that stat cannot read is
        // dropped whatever its name.
        if ((dots && driveRoot) || !MatchesName(pattern, name) ||
            stat((folder + "/" + entry->d_name).c_str(), &st) != 0)
            continue;
        // A leading zero unit sorts the dot entries before every folded name, and "." before ".."
        // because its key is a prefix of the other's.
        std::u16string key = dots ? std::u16string(1, u'\0') + name : UpperCase(name);
        entries.emplace_back(key, FindDataOf(name, st));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<WIN32_FIND_DATAW> found;
    for (auto& entry : entries)
        found.push_back(entry.second);
    return found;
}

} // namespace

extern "C" {

HANDLE WINAPI FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData) {
    if (!fileName || !*fileName || !findData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string_view path(fileName);
    size_t cut = path.find_last_of(u"\\/");
    std::u16string folder(cut == std::u16string_view::npos ? u"." : path.substr(0, cut + 1));
    std::u16string_view pattern = cut == std::u16string_view::npos ? path : path.substr(cut + 1);
    std::string host = FilePath(folder.c_str());
    if (host.empty())
        return INVALID_HANDLE_VALUE;
    struct stat st;
    // A path ending in a separator leaves the pattern empty and fails with ERROR_FILE_NOT_FOUND; a
    // folder that is missing or not a directory fails with ERROR_PATH_NOT_FOUND.
    if (pattern.empty() || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(pattern.empty() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string windowsFolder = qd::WindowsPathFromHost(host);
    // A Windows form of at most three units is taken as a drive's root, where . and .. are left
    // out.
    bool driveRoot = windowsFolder.size() <= 3;
    auto search = std::make_shared<FileSearch>();
    search->found = List(host, pattern, driveRoot);
    // No match and a folder opendir cannot read both end here with ERROR_FILE_NOT_FOUND and no
    // handle.
    if (search->found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *findData = search->found[search->next++];
    return AddObject(std::move(search));
}

BOOL WINAPI FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW findData) {
    auto search = ObjectFromHandle<FileSearch>(find);
    if (!search)
        return FALSE;
    if (search->next >= search->found.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *findData = search->found[search->next++];
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE find) {
    return RemoveObject<FileSearch>(find);
}

} // extern "C"
