// Job ids: the last id given is kept in the spool folder's file LastJobId.txt (its decimal
// digits and a line end), read at every new job so that processes go on from each other.
// A new job's id also goes past every spool file the folder holds, so a folder without a
// readable id, one kept before the file was or one whose file was damaged, goes on after its
// highest spool file.
//
// The file is replaced without a disk flush, so that a job does not wait for the disk: a
// process that dies leaves the file it wrote, and only a machine that stops before the
// system has written it out may come back with an older id (or an empty file). A new job
// goes past every spool file that is there (job_spool_files.h), so only ids of jobs whose
// spool files are gone may then be given again.
#include "job_ids.h"

#include "spool_folders.h"

#include <qd/persistence.h>
#include <qd/platform.h>
#include <qd/state_problems.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace qd::spooler {
namespace {

std::string SpoolFolderFile(std::u16string_view name) {
    return HostPathFromWindows(SpoolFolder() + u"\\" + std::u16string(name));
}

std::string IdFile() {
    return SpoolFolderFile(u"LastJobId.txt");
}

// Reads the recorded id: ERROR_SUCCESS with the id, 0 when there is no file or it holds no
// id (reported), or ERROR_BADDB for a file that cannot be read as one (reported).
DWORD ReadRecordedId(DWORD& id) {
    constexpr uint64_t kLongestIdLine = 16;
    id = 0;
    std::string text;
    DWORD read = ReadStateFile(IdFile(), text, kLongestIdLine);
    if (read == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (read == ERROR_FILE_CORRUPT || read == ERROR_READ_FAULT) {
        std::string what = read == ERROR_FILE_CORRUPT
                               ? "is not a file"
                               : std::string("cannot be read: ") + std::strerror(errno);
        ReportStateProblem(IdFile() + ": " + what + "; no job starts until it is removed or mended",
                           true, ExistingFiles({IdFile()}));
        return ERROR_BADDB;
    }
    if (read == ERROR_SUCCESS && text.size() >= 2 && text.back() == '\n') {
        const char* end = text.data() + text.size() - 1;
        auto [stop, error] = std::from_chars(text.data(), end, id);
        if (error == std::errc() && stop == end && id)
            return ERROR_SUCCESS;
    }
    id = 0;
    ReportStateProblem(IdFile() + ": holds no job id; ids go on after the jobs of the spool folder",
                       false, {IdFile()});
    return ERROR_SUCCESS;
}

// The highest job id that has a spool file.
DWORD HighestSpooledId() {
    DWORD highest = 0;
    for (const std::string& name : SpoolFileNames()) {
        DWORD id = 0;
        JobIdOfSpoolFile(name, id);
        highest = std::max(highest, id);
    }
    return highest;
}

} // namespace

StoreLock JobIdLock() {
    return StoreLock(SpoolFolderFile(u"LastJobId.lock"));
}

DWORD ReadLastJobId(DWORD& last) {
    if (DWORD refused = ReadRecordedId(last))
        return refused;
    last = std::max(last, HighestSpooledId());
    return ERROR_SUCCESS;
}

DWORD RecordJobId(DWORD id) {
    RemoveLeftTemporaries(IdFile());
    return ReplaceStateFileUnflushed(IdFile(), std::to_string(id) + "\n");
}

} // namespace qd::spooler
