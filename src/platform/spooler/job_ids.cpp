// Job ids: the last id given is kept in the spool folder's file LastJobId.txt (its decimal
// digits and a line end), read at every new job so that processes go on from each other. A
// folder without a readable file, one kept before the file was, goes on after its highest
// spool file.
//
// The file is replaced without a disk flush, so that a job does not wait for the disk: a
// process that dies leaves the file it wrote, and only a machine that stops before the
// system has written it out may come back with an older id. A new job skips every id whose
// spool file is there (job_spool_files.h), so only ids of jobs whose spool files are gone
// may then be given again.
#include "job_ids.h"

#include "spool_folders.h"

#include <qd/persistence.h>
#include <qd/platform.h>

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace qd::spooler {
namespace {

std::string SpoolFolderFile(std::u16string_view name) {
    return HostPathFromWindows(SpoolFolder() + u"\\" + std::u16string(name));
}

std::string IdFile() {
    return SpoolFolderFile(u"LastJobId.txt");
}

// The id the file records; 0 when there is no file or it holds no id (a file longer than
// the longest id is not read).
DWORD RecordedId() {
    constexpr uint64_t kLongestIdLine = 16;
    std::string text;
    if (ReadStateFile(IdFile(), text, kLongestIdLine) != ERROR_SUCCESS || text.size() < 2 ||
        text.back() != '\n')
        return 0;
    const char* end = text.data() + text.size() - 1;
    DWORD id = 0;
    auto [stop, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && stop == end ? id : 0;
}

// The highest job id that has a spool file.
DWORD HighestSpooledId() {
    DWORD highest = 0;
    DIR* dir = opendir(HostPathFromWindows(SpoolFolder()).c_str());
    if (!dir)
        return 0;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".SPL")
            highest =
                std::max(highest, static_cast<DWORD>(std::strtoul(name.c_str(), nullptr, 10)));
    }
    closedir(dir);
    return highest;
}

} // namespace

StoreLock JobIdLock() {
    return StoreLock(SpoolFolderFile(u"LastJobId.lock"));
}

DWORD LastJobId() {
    DWORD last = RecordedId();
    return last ? last : HighestSpooledId();
}

DWORD RecordJobId(DWORD id) {
    return ReplaceStateFileUnflushed(IdFile(), std::to_string(id) + "\n");
}

} // namespace qd::spooler
