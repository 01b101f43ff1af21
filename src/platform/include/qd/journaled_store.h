// A store kept as a snapshot and a journal (see qd/state_journal.h), as the registry and the
// spooler keep their hives and printers: its content is brought up to date with what other
// processes wrote at every call, under the lock processes share, and changes are written
// under that lock alone. Memory that cannot be had fails a call with ERROR_NOT_ENOUGH_MEMORY
// rather than throwing. For the platform libraries. Callers serialise their threads.
#pragma once

#include <qd/persistence.h>
#include <qd/state_journal.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace qd {

namespace machine {
class JournalReader;
} // namespace machine
class StoreLock;

// A hash of a value's type and data (or of no value: null), to tell a change that puts a
// value back as it was.
uint64_t ValueHash(const NamedValue* value);

// One change a store's user plans.
struct StoreChange {
    std::string text;            // the journal's text; empty when there is nothing to write
    std::function<void()> apply; // makes the change in the content, once it is written
    uint64_t addedBytes = 0;     // the bytes of values it adds, counted against the bound,
    uint64_t droppedBytes = 0;   // and those it drops
    // For a change of one value: a name for it that is one in the store, and the hashes
    // (ValueHash) of its content before and after the change.
    std::u16string value;
    uint64_t before = 0, after = 0;
};

class JournaledStore {
public:
    JournaledStore(std::string snapshotPath, StoreContent& content);
    ~JournaledStore();
    JournaledStore(const JournaledStore&) = delete;
    JournaledStore& operator=(const JournaledStore&) = delete;

    // Brings the content up to date for a read. A journal read only up to a damaged line is
    // set aside first, when the folder can be written. ERROR_SUCCESS or the error of a store
    // that is refused; every damage met is reported (qd/state_problems.h).
    DWORD Read();

    // Plans and writes one change with the content up to date, under the lock alone: the
    // plan answers an error to refuse, or fills the change. A change that would take the
    // store's values past kMostStoreBytes is refused with ERROR_NOT_ENOUGH_QUOTA. The change
    // is made in the content only once it is written; a failed write changes nothing.
    //
    // The journal keeps disk space in reserve past its end. A change that puts a value back
    // as it was before this process last changed it (the roll-back of a failed run of
    // writes) may use that reserve; any other change needs room beyond it and fails with
    // ERROR_DISK_FULL when the disk cannot give it, while a roll-back still finds room.
    // One persisted write (FailNthPersistedWrite).
    DWORD Change(const std::function<DWORD(StoreChange& change)>& plan);

    // Starts the store with this snapshot: ERROR_ALREADY_EXISTS when there is a store, the
    // error of a damaged one. One persisted write.
    DWORD Start(const std::string& snapshot);
    // Removes the store: a journal line ends it, then its files go. One persisted write.
    DWORD Remove();
    // Flushes the changes written since the last flush to the disk; the flush's error.
    DWORD Flush();

    bool present() const;
    const StoreDamage& damage() const;

private:
    template <typename Call> DWORD Guarded(Call call);
    DWORD ReadNow();
    DWORD ReadShared();
    DWORD ChangeNow(const std::function<DWORD(StoreChange& change)>& plan);
    DWORD StartNow(const std::string& snapshot);
    DWORD RemoveNow();
    DWORD Prepare();
    void ReportRefusal() const;
    DWORD SetAside();
    DWORD WriteNewJournal(const std::string& header, std::string& temporary);
    DWORD PlaceNewJournal(const std::string& temporary, uint64_t headerBytes);
    DWORD StartJournal();
    DWORD Append(const std::string& line, bool restores);
    void Compact();
    void ClearLeftovers();

    std::unique_ptr<StoreLock> lock_;
    std::unique_ptr<machine::JournalReader> reader_;
    StoreContent& content_;
    // For each value this process changed: the hash of what it held before.
    std::unordered_map<std::u16string, uint64_t> undo_;
    uint64_t compactionRetry_ = 0; // after a compaction failed: the journal's end to try again
    bool unflushed_ = false;
    bool newJournal_ = false;
    bool leftoversCleared_ = false;
};

} // namespace qd
