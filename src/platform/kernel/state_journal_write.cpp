// Writing the stores kept as a snapshot and a journal of changes: a change is one line added
// to the journal, the snapshot is written anew when the journal has outgrown it, and the
// journal is flushed to the disk when its writer closes the store's handle.
#include "errno_map.h"
#include "file_paths.h"
#include "machine.h"
#include "state_files.h"

#include <machine/journal_lines.h>

#include <qd/state_journal.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace qd {
namespace {

// A journal shorter than this is never compacted, so that a small store is not written
// whole (and flushed) every few changes: a change then costs alike in a small store and in
// one that holds a printer's 30 favourites.
constexpr uint64_t kLeastCompactedJournal = 256 * 1024;

// Opens the journal to write it, making it (and its folder) when it does not exist yet.
int OpenJournal(StateJournal& journal) {
    int fd = open(journal.journalPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    std::error_code error;
    std::filesystem::create_directories(kernel::FolderOf(journal.journalPath), error);
    fd = open(journal.journalPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    journal.newJournal = journal.newJournal || fd >= 0;
    return fd;
}

// Writes the bytes right after the journal's intact part, cutting whatever follows it (a
// torn line, or a journal that follows an older snapshot); on a failure the journal is cut
// back to its intact part.
DWORD AppendToJournal(StateJournal& journal, std::string_view bytes) {
    int fd = OpenJournal(journal);
    if (fd < 0)
        return kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    auto end = static_cast<off_t>(journal.journalEnd);
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && (info.st_size == end || ftruncate(fd, end) == 0) &&
              kernel::WriteAllAt(fd, bytes, end);
    int saved = errno;
    // When even the cut fails, readers still stop at the torn line and the next write cuts.
    [[maybe_unused]] int cut = ok ? 0 : ftruncate(fd, end);
    close(fd);
    if (!ok)
        return kernel::ErrorFromErrno(saved, ERROR_WRITE_FAULT);
    journal.journalEnd += bytes.size();
    journal.unflushed = true;
    return ERROR_SUCCESS;
}

// Makes the text the store's snapshot, followed by an empty journal: the journal on disk
// names the old snapshot, so readers ignore it, and the next change starts it anew.
DWORD WriteSnapshot(StateJournal& journal, const std::string& snapshot) {
    if (DWORD written = kernel::WriteFileAtomically(journal.snapshotPath, snapshot, true))
        return written;
    journal.header = machine::JournalHeader(&snapshot);
    journal.snapshotBytes = snapshot.size();
    journal.journalEnd = 0;
    journal.unflushed = false;
    return ERROR_SUCCESS;
}

} // namespace

DWORD CommitStateChange(StateJournal& journal, std::string_view change,
                        const std::function<void()>& apply,
                        const std::function<std::string()>& snapshot) {
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    std::string bytes = journal.journalEnd ? std::string() : machine::JournalLine(journal.header);
    bytes += machine::JournalLine(change);
    if (DWORD written = AppendToJournal(journal, bytes))
        return written;
    apply();
    if (journal.journalEnd > std::max(journal.snapshotBytes, kLeastCompactedJournal))
        WriteSnapshot(journal, snapshot()); // when this fails, the journal still holds all
    return ERROR_SUCCESS;
}

DWORD StartJournaledState(StateJournal& journal, const std::string& snapshotPath,
                          std::string_view snapshot) {
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    StateJournal started;
    started.snapshotPath = snapshotPath;
    started.journalPath = JournalPathOf(snapshotPath);
    if (unlink(started.journalPath.c_str()) != 0 && errno != ENOENT)
        return kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    if (DWORD written = WriteSnapshot(started, std::string(snapshot)))
        return written;
    journal = std::move(started);
    return ERROR_SUCCESS;
}

DWORD RemoveJournaledState(const StateJournal& journal) {
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    if (unlink(journal.snapshotPath.c_str()) != 0 && errno != ENOENT)
        return kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    unlink(journal.journalPath.c_str()); // without its snapshot, a journal is never read
    kernel::SyncFolder(kernel::FolderOf(journal.snapshotPath));
    return ERROR_SUCCESS;
}

void FlushStateJournal(StateJournal& journal) {
    if (!journal.unflushed)
        return;
    int fd = open(journal.journalPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fdatasync(fd);
        close(fd);
    }
    if (journal.newJournal)
        kernel::SyncFolder(kernel::FolderOf(journal.journalPath));
    journal.unflushed = false;
    journal.newJournal = false;
}

} // namespace qd
