// Job ids: the last id given is kept in the spool folder's file LastJobId.txt (its decimal
// digits and a line end), read at every new job so that processes that print one after
// another go on from each other. A folder without a readable file, one kept before the file
// was, goes on after its highest spool file.
//
// The file is replaced without a disk flush, so that a job does not wait for the disk: a
// process that dies leaves the file it wrote, and only a machine that stops before the
// system has written it out may come back with an older id, after which ids of jobs whose
// spool files are gone may be given again.
#include "job_ids.h"

#include "spool_folders.h"

#include <qd/persistence.h>
#include <qd/platform.h>
#include <qd/win32_result.h>

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace qd::spooler {
namespace {

std::string IdFile() {
    return HostPathFromWindows(SpoolFolder() + u"\\LastJobId.txt");
}

// The id the file records; 0 when there is no file or it holds no id.
DWORD RecordedId() {
    std::string text;
    if (ReadStateFile(IdFile(), text) != ERROR_SUCCESS || text.size() < 2 || text.back() != '\n')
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

DWORD NextJobId() {
    DWORD last = RecordedId();
    DWORD id = (last ? last : HighestSpooledId()) + 1;
    if (id == 0) // past the largest id, ids start again at 1
        id = 1;
    if (DWORD error = ReplaceStateFileUnflushed(IdFile(), std::to_string(id) + "\n"))
        return FailWith<DWORD>(error, 0);
    return id;
}

} // namespace qd::spooler
