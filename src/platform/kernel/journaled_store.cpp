// Stores kept as a snapshot and a journal, shared by processes: every call reads what other
// processes added under the shared lock, every change is written under the lock alone.
#include "errno_map.h"
#include "file_paths.h"
#include "machine.h"
#include "state_files.h"

#include <machine/journal_lines.h>
#include <machine/journal_reader.h>
#include <qd/store_lock.h>

#include <qd/journaled_store.h>
#include <qd/state_problems.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>

namespace qd {
namespace {

using machine::JournalLine;
using machine::JournalReader;

// A journal shorter than this is never compacted, so that a small store is not written
// whole (and flushed) every few changes: a change then costs alike in a small store and in
// one that holds a printer's 30 favourites.
constexpr uint64_t kLeastCompactedJournal = 256 * 1024;

// Makes sure the journal (written from its start, without holes) has the disk space up to
// `end` kept; when it must take more, it takes a reserve's worth beyond, so that it asks the
// file system again only every so many writes. False with errno set when the disk has no
// room up to `end`.
bool KeepSpaceUpTo(int fd, const struct stat& info, uint64_t end) {
    if (static_cast<uint64_t>(info.st_blocks) * 512 >= end)
        return true;
    return kernel::KeepSpace(fd, end + kJournalReserve) || kernel::KeepSpace(fd, end);
}

// A name beside the journal that no file has: "NAME.journal.damaged", else with "-2"...
std::string FreeDamagedName(const std::string& journalPath) {
    std::string name = journalPath + ".damaged";
    for (int n = 2; access(name.c_str(), F_OK) == 0; ++n)
        name = journalPath + ".damaged-" + std::to_string(n);
    return name;
}

// Whether a file of the folder is a temporary file that a write of the store with this
// base name ("NAME") left when its process died: "NAME.json.XXXXXX" and "NAME.journal.XXXXXX"
// from a compaction, "NAME.journal.damaged....XXXXXX" from setting a journal aside.
bool IsLeftover(std::string_view file, std::string_view base) {
    std::string name(base);
    if (IsTemporaryOf(file, name + ".json") || IsTemporaryOf(file, name + ".journal"))
        return true;
    std::string_view target = file.substr(0, file.size() - std::min<size_t>(file.size(), 7));
    return target.starts_with(name + ".journal.damaged") && IsTemporaryOf(file, target);
}

} // namespace

uint64_t ValueHash(const NamedValue* value) {
    if (!value)
        return 0;
    std::string_view data(reinterpret_cast<const char*>(value->data.data()), value->data.size());
    return (std::hash<std::string_view>()(data) ^ value->type * 0x9E3779B97F4A7C15ull) | 1;
}

JournaledStore::JournaledStore(std::string snapshotPath, StoreContent& content)
    : lock_(std::make_unique<StoreLock>(
          LockPathOf(snapshotPath),
          std::vector<std::string>{snapshotPath, JournalPathOf(snapshotPath)})),
      reader_(std::make_unique<JournalReader>(std::move(snapshotPath), content)),
      content_(content) {}

JournaledStore::~JournaledStore() = default;

bool JournaledStore::present() const {
    return reader_->present();
}

const StoreDamage& JournaledStore::damage() const {
    return reader_->damage();
}

// Runs a call of the store: memory that cannot be had fails it with ERROR_NOT_ENOUGH_MEMORY,
// and the store is read whole again at the next call.
template <typename Call> DWORD JournaledStore::Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        reader_->Forget();
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

DWORD JournaledStore::Read() {
    return Guarded([&] { return ReadNow(); });
}

DWORD JournaledStore::Change(const std::function<DWORD(StoreChange& change)>& plan) {
    return Guarded([&] { return ChangeNow(plan); });
}

DWORD JournaledStore::Start(const std::string& snapshot) {
    return Guarded([&] { return StartNow(snapshot); });
}

DWORD JournaledStore::Remove() {
    return Guarded([&] { return RemoveNow(); });
}

// Brings the content up to date under the shared lock. A store that is not there is read
// without it, as no lock file is made for nothing; when such a read finds the store, or
// fails, the store was being made while it was read, and a read without the lock may meet
// its first writes half made (a journal and not yet its snapshot), so it is read again under
// the lock, which the store's files now have. Only under the lock are leftovers removed: a
// reader without it may find the first write under way, whose temporary file is none.
DWORD JournaledStore::ReadShared() {
    for (bool again = false;; again = true) {
        StoreLockHold hold(*lock_, false);
        if (hold.error())
            return hold.error();
        DWORD read = reader_->Refresh(false);
        if (!hold.held() && !again && (read || reader_->present()))
            continue;
        if (!leftoversCleared_ && read == ERROR_SUCCESS && hold.held())
            ClearLeftovers();
        if (read)
            ReportRefusal();
        return read;
    }
}

DWORD JournaledStore::ReadNow() {
    DWORD read = ReadShared();
    if (read || !reader_->damagedJournal())
        return read;
    StoreLockHold hold(*lock_, true);
    if (hold.error()) {
        ReportStateProblem(reader_->damage().text + "; the store is read up to it", false);
        return ERROR_SUCCESS;
    }
    DWORD prepared = Prepare();
    return reader_->damage().refused ? prepared : ERROR_SUCCESS;
}

void JournaledStore::ReportRefusal() const {
    ReportStateProblem(reader_->damage().text, true,
                       ExistingFiles({reader_->snapshotPath(), reader_->journalPath()}));
}

// Under the lock alone: brings the content up to date and sets a damaged journal aside.
DWORD JournaledStore::Prepare() {
    DWORD read = reader_->Refresh();
    if (read) {
        ReportRefusal();
        return read;
    }
    if (!leftoversCleared_)
        ClearLeftovers();
    return reader_->damagedJournal() ? SetAside() : ERROR_SUCCESS;
}

// Keeps the damaged journal whole under a name of its own, then makes the state read up
// to its damaged line the snapshot, so that new changes follow it and no line is lost.
// ERROR_SUCCESS, or ERROR_FILE_CORRUPT when it cannot be done (then nothing is written).
DWORD JournaledStore::SetAside() {
    std::string damage = reader_->damage().text;
    std::string lines, kept = FreeDamagedName(reader_->journalPath());
    std::string snapshot = content_.Snapshot();
    if (ReadStateFile(reader_->journalPath(), lines, kMostStateFileBytes) != ERROR_SUCCESS ||
        kernel::WriteFileAtomically(kept, lines, true) != ERROR_SUCCESS ||
        kernel::WriteFileAtomically(reader_->snapshotPath(), snapshot, true) != ERROR_SUCCESS ||
        unlink(reader_->journalPath().c_str()) != 0) {
        ReportStateProblem(damage + "; the store is read up to it and cannot be written until " +
                               reader_->journalPath() + " is set aside",
                           false);
        return ERROR_FILE_CORRUPT;
    }
    kernel::SyncFolder(kernel::FolderOf(kept));
    ReportStateProblem(damage +
                           "; the store holds the changes before it, and the journal is "
                           "kept whole as " +
                           kept,
                       false);
    reader_->Started(snapshot);
    unflushed_ = newJournal_ = false;
    return ERROR_SUCCESS;
}

DWORD JournaledStore::ChangeNow(const std::function<DWORD(StoreChange& change)>& plan) {
    StoreLockHold hold(*lock_, true);
    if (hold.error())
        return hold.error();
    if (DWORD prepared = Prepare())
        return prepared;
    StoreChange change;
    if (DWORD refused = plan(change))
        return refused;
    if (change.text.empty())
        return ERROR_SUCCESS;
    if (content_.Bytes() - std::min(content_.Bytes(), change.droppedBytes) + change.addedBytes >
        kMostStoreBytes)
        return ERROR_NOT_ENOUGH_QUOTA;
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    auto undo = change.value.empty() ? undo_.end() : undo_.find(change.value);
    bool restores = undo != undo_.end() && undo->second == change.after;
    if (DWORD written = Append(JournalLine(change.text), restores))
        return written;
    change.apply();
    if (restores)
        undo_.erase(undo);
    else if (!change.value.empty())
        undo_[change.value] = change.before;
    Compact();
    return ERROR_SUCCESS;
}

// Writes a new journal beside the store's that holds only this header, with the reserve
// kept: ERROR_SUCCESS with its temporary path, or the error.
DWORD JournaledStore::WriteNewJournal(const std::string& header, std::string& temporary) {
    std::string line = JournalLine(header);
    return kernel::WriteBeside(reader_->journalPath(), line, false, line.size() + kJournalReserve,
                               temporary);
}

// Puts a journal written by WriteNewJournal in place by renaming it over the store's, so
// that a process holding the old one open finds it unlinked and reads the store again by
// its files' names.
DWORD JournaledStore::PlaceNewJournal(const std::string& temporary, uint64_t headerBytes) {
    if (rename(temporary.c_str(), reader_->journalPath().c_str()) != 0) {
        int saved = errno;
        unlink(temporary.c_str());
        return kernel::ErrorFromErrno(saved, ERROR_WRITE_FAULT);
    }
    reader_->JournalStarted(headerBytes);
    newJournal_ = true;
    return ERROR_SUCCESS;
}

// Puts a new journal in place that holds only the header of the snapshot on disk.
DWORD JournaledStore::StartJournal() {
    const std::string& header = reader_->position().header;
    std::string temporary;
    if (DWORD written = WriteNewJournal(header, temporary))
        return written;
    return PlaceNewJournal(temporary, JournalLine(header).size());
}

// Writes a line right after the journal's intact part, cutting a torn tail that follows it,
// with the reserve kept past it (or, for a roll-back, taken from it). A journal that holds
// no intact header yet (none, an empty one, one of an older snapshot) is put in place anew
// first. On a failure the journal is cut back to its intact part.
DWORD JournaledStore::Append(const std::string& line, bool restores) {
    machine::JournalPosition& position = reader_->position();
    if (!position.end)
        if (DWORD started = StartJournal())
            return started;
    int fd = reader_->JournalForWriting();
    if (fd < 0)
        return kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    auto end = static_cast<off_t>(position.end);
    struct stat info;
    uint64_t needed = position.end + line.size() + (restores ? 0 : kJournalReserve);
    bool ok = fstat(fd, &info) == 0 &&
              (info.st_size == end || (ftruncate(fd, end) == 0 && fstat(fd, &info) == 0)) &&
              KeepSpaceUpTo(fd, info, needed) && kernel::WriteAllAt(fd, line, end);
    int saved = errno;
    // When even the cut fails, readers still stop at the torn line and the next write cuts.
    [[maybe_unused]] int cut = ok ? 0 : ftruncate(fd, end);
    if (!ok)
        return kernel::ErrorFromErrno(saved, ERROR_WRITE_FAULT);
    reader_->Wrote(line.size());
    unflushed_ = true;
    return ERROR_SUCCESS;
}

// When the journal has outgrown the snapshot, makes the current state the snapshot and
// starts the journal anew. The new journal, with its reserve, is written first: when the
// disk has no room for it or for the snapshot, the old journal goes on and still holds all.
void JournaledStore::Compact() {
    machine::JournalPosition& position = reader_->position();
    if (position.end <= std::max(position.snapshotBytes, kLeastCompactedJournal) ||
        position.end < compactionRetry_)
        return;
    std::string snapshot = content_.Snapshot(), header = machine::JournalHeader(&snapshot);
    std::string temporary;
    bool written = WriteNewJournal(header, temporary) == ERROR_SUCCESS;
    if (written &&
        kernel::WriteFileAtomically(reader_->snapshotPath(), snapshot, true) != ERROR_SUCCESS) {
        unlink(temporary.c_str());
        written = false;
    }
    if (!written) { // tried again once the journal has grown a little more
        compactionRetry_ = position.end + kLeastCompactedJournal / 4;
        return;
    }
    compactionRetry_ = 0;
    // From here the old journal names a snapshot no longer there and is ignored.
    reader_->Started(snapshot);
    unflushed_ = newJournal_ = false;
    PlaceNewJournal(temporary, JournalLine(header).size());
    ClearLeftovers();
}

DWORD JournaledStore::StartNow(const std::string& snapshot) {
    StoreLockHold hold(*lock_, true);
    if (hold.error())
        return hold.error();
    if (DWORD prepared = Prepare())
        return prepared;
    if (reader_->present())
        return ERROR_ALREADY_EXISTS;
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    // What is left of an earlier store of the name ended it (or follows no snapshot).
    if (unlink(reader_->journalPath().c_str()) != 0 && errno != ENOENT)
        return kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    if (DWORD written = kernel::WriteFileAtomically(reader_->snapshotPath(), snapshot, true))
        return written;
    content_.Load(snapshot);
    reader_->Started(snapshot);
    unflushed_ = newJournal_ = false;
    undo_.clear();
    return ERROR_SUCCESS;
}

DWORD JournaledStore::RemoveNow() {
    StoreLockHold hold(*lock_, true);
    if (hold.error())
        return hold.error();
    if (DWORD prepared = Prepare())
        return prepared;
    if (!reader_->present())
        return ERROR_FILE_NOT_FOUND;
    if (kernel::NextPersistedWriteFails())
        return ERROR_WRITE_FAULT;
    if (DWORD written = Append(JournalLine(machine::kRemovedChange), true))
        return written;
    // The store has ended: its files go, and a reader that finds them first finds the end.
    unlink(reader_->snapshotPath().c_str());
    unlink(reader_->journalPath().c_str());
    kernel::SyncFolder(kernel::FolderOf(reader_->snapshotPath()));
    content_.Clear();
    reader_->Forget();
    unflushed_ = newJournal_ = false;
    undo_.clear();
    return ERROR_SUCCESS;
}

DWORD JournaledStore::Flush() {
    if (!unflushed_)
        return ERROR_SUCCESS;
    if (kernel::NextFlushFails())
        return ERROR_WRITE_FAULT;
    int fd = open(reader_->journalPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ERROR_SUCCESS : kernel::ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    int synced = fdatasync(fd);
    int saved = errno;
    close(fd);
    if (synced != 0)
        return kernel::ErrorFromErrno(saved, ERROR_WRITE_FAULT);
    if (newJournal_)
        kernel::SyncFolder(kernel::FolderOf(reader_->journalPath()));
    unflushed_ = newJournal_ = false;
    return ERROR_SUCCESS;
}

// Removes the temporary files that writes of this store left when their processes died.
// Called with the lock held, so no write of the store is under way.
void JournaledStore::ClearLeftovers() {
    leftoversCleared_ = true;
    std::string base = std::filesystem::path(reader_->snapshotPath()).stem();
    kernel::RemoveFilesOf(kernel::FolderOf(reader_->snapshotPath()),
                          [&](std::string_view file) { return IsLeftover(file, base); });
}

} // namespace qd
