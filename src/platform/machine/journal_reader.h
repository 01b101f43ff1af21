// Reading a store kept as a snapshot and a journal (see qd/state_journal.h): the whole store
// at first, then only what other processes added since, for the kernel library's stores
// and the engine's reads of the machine hive. Callers hold the store's lock (store_lock.h).
#pragma once

#include <qd/state_journal.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace qd::machine {

// A file's identity, size and times as a look found them.
struct FileMark {
    bool exists = false;
    bool regular = false;
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0, changed = 0; // nanoseconds
    bool operator==(const FileMark&) const = default;
};

// Looks at a file: false with errno set when it cannot be looked at (a missing file is a
// mark that does not exist).
bool LookAt(const std::string& path, FileMark& mark);
void MarkOf(const struct stat& info, FileMark& mark);

// The journal's text of a store removed: a reader finds no store, also when the removal
// stopped before the files were gone.
inline constexpr std::string_view kRemovedChange = R"({"store":"removed"})";

// Where a reader stands in a store's files.
struct JournalPosition {
    std::string header;         // the first line's text for the snapshot on disk
    uint64_t snapshotBytes = 0; // 0 when there is no snapshot
    uint64_t end = 0;           // the end of the header and the intact changes; 0: none
    uint64_t lines = 0;         // the intact lines up to `end`, the header included
    FileMark snapshot, journal; // the files as last read
};

class JournalReader {
public:
    JournalReader(std::string snapshotPath, StoreContent& content);
    ~JournalReader();
    JournalReader(const JournalReader&) = delete;
    JournalReader& operator=(const JournalReader&) = delete;

    // Brings the content up to date with the files: nothing read when they did not change,
    // the journal's new lines when only they were added, else the whole store. A reader
    // checks the journal it holds open, which every change of the store's own writes, cuts
    // back to its intact end, or unlinks (a new journal is put in place by rename); a writer
    // (`thorough`) looks at the snapshot by its name as well, as it must not follow a journal
    // that names a snapshot no longer there. ERROR_SUCCESS, also when the journal was read
    // only up to a damaged line (damage() says so), or the error of a store that is refused
    // (its content is then empty): ERROR_NOT_ENOUGH_MEMORY when memory could not be had,
    // which is tried again at the next call. A whole read says every copy of the journal
    // set aside beside it (qd/state_problems.h).
    DWORD Refresh(bool thorough = true);
    // Makes the next Refresh read the files whole.
    void Forget() { read_ = false; }

    // Whether there is a store: a snapshot was read and the store was not removed.
    bool present() const { return present_; }
    const StoreDamage& damage() const { return damage_; }
    bool damagedJournal() const { return damage_.error && !damage_.refused; }

    const std::string& snapshotPath() const { return snapshotPath_; }
    const std::string& journalPath() const { return journalPath_; }
    // The writer's view: it moves the position past what it writes itself.
    JournalPosition& position() { return position_; }
    StoreContent& content() { return content_; }
    // The writer has started the store afresh from a snapshot of this text.
    void Started(const std::string& snapshot);
    // The journal open to be written; -1 with errno set.
    int JournalForWriting();
    // The writer has put a new journal in place that holds only the header.
    void JournalStarted(uint64_t headerBytes);
    // The writer added a line of these bytes to the journal's intact part.
    void Wrote(uint64_t bytes);

private:
    DWORD Look(bool thorough);
    bool OpenJournal();
    void CloseJournal();
    bool JournalHeld(FileMark& journal) const;
    DWORD ReadWhole(const FileMark& snapshot, const FileMark& journal);
    DWORD ReadFollowingSnapshot(const std::string* snapshot, std::string_view lines);
    DWORD CatchUp(const FileMark& journal);
    DWORD ApplyLines(std::string_view lines, size_t at, uint64_t base);
    DWORD Refuse(const std::string& file, const std::string& what, DWORD error);
    DWORD RefuseTooLarge(const std::string& file);
    void SayCopiesSetAside() const;
    void Damaged(uint64_t line, const std::string& what);

    std::string snapshotPath_, journalPath_;
    StoreContent& content_;
    JournalPosition position_;
    StoreDamage damage_;
    const std::string* reading_ = &snapshotPath_; // the file being read, for its failure
    int journalFd_ = -1;                          // the journal as last read, open
    bool journalWritable_ = false;
    bool read_ = false;
    bool present_ = false;
};

} // namespace qd::machine
