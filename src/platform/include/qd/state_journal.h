// Stores under the state root that are kept as a snapshot and a journal of changes beside
// it (the registry hives, each printer with its data), shared by every process that uses the
// state root, as the services Windows runs for them are.
//
// The snapshot ("NAME.json") is the store's whole state as readable JSON, replaced
// atomically. The journal ("NAME.journal") holds one line per change made since, in order:
// a checksum of the change's text, a space and the text (JSON). Its first line names the
// snapshot it follows (by the snapshot's size and a hash of its bytes), so a journal left
// behind by an interrupted compaction is ignored. A reader applies the changes in order. A
// last line cut short of its line end is the torn tail of a writer that died: it is ignored
// and cut by the next write. A whole line that fails its checksum, or is no change of the
// store, is damage wherever it stands: the store is read up to it, the damage is reported,
// and the journal is set aside whole ("NAME.journal.damaged") before anything new is
// written, so no line is lost; while such a copy stands beside the store, every process that
// reads the store whole says so. A store whose files cannot be read (no valid JSON, JSON
// nested deeper than its format or with arrays beyond machine::kMostArrayBytes, not a file,
// unreadable, a snapshot missing beside its journal, keys and values beyond kMostStoreBytes,
// a registry key beyond Windows' limits) is refused and left as it is: nothing writes over
// it, cuts it or removes it.
//
// Files are read by their format's shape (machine/shaped_json.h), building only what the
// format holds, so a reader's memory follows what a file holds, not the structure around
// it; memory that cannot be had fails the call (ERROR_NOT_ENOUGH_MEMORY) and names the file.
//
// Processes lock a store's lock file ("NAME.lock", see qd/store_lock.h): readers
// together, a writer alone. Every call checks under the lock whether the files changed since
// this process last looked (their identity and size) and reads only what other processes
// added, so a change any process has completed is seen by the next call of every process. A
// writer holds the lock from that check through its change, so writers lose nothing, and a
// compaction writes the store's current state.
//
// A change is written into the journal before its call returns, so a crash of the writing
// process loses nothing. The journal is flushed to the disk when a handle of the store is
// closed (RegCloseKey, ClosePrinter) or flushed (RegFlushKey), not at every change. When the
// journal grows past the snapshot (and past 256 KiB), the snapshot is written anew from the
// whole state (flushed) and the journal starts again, so a change costs about its own size.
// The journal keeps disk space in reserve past its end for putting values back after a
// failed write (see JournaledStore::Change), so a roll-back works with the disk full.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qd {

// The most bytes of values a store may hold (and of keys, for a registry hive), each value and
// key counted with about what it takes in memory besides its bytes; a store that would hold
// more is refused, so a reader's memory stays within a small factor of what the store holds.
inline constexpr uint64_t kMostStoreBytes = uint64_t{64} << 20;
// The largest snapshot or journal file read: values of kMostStoreBytes take twice as many
// hexadecimal digits, and the journal may hold a snapshot's worth of changes besides.
inline constexpr uint64_t kMostStateFileBytes = 4 * kMostStoreBytes;
// What is wrong with a store that would hold more.
inline std::string TooManyValuesText() {
    return "holds more than " + std::to_string(kMostStoreBytes >> 20) + " MiB of values";
}

// The disk space a journal keeps past its end for roll-backs: a whole list of favourites
// (117 values of 1024 bytes, twice as many hexadecimal digits in the journal) put back
// twice over.
inline constexpr uint64_t kJournalReserve = 512 * 1024;

// A store's state in memory as its user keeps it, made from a snapshot and changes.
class StoreContent {
public:
    virtual ~StoreContent() = default;
    // Starts from a snapshot's text; "" when it reads, else what is wrong with it ("is not
    // valid JSON at byte 12", "holds more than ..."). Values count against the budget.
    virtual std::string Load(std::string_view snapshot) = 0;
    // Starts from nothing: the store has no snapshot.
    virtual void Clear() = 0;
    // Makes one change from its text; false for a text that is no change of this store.
    virtual bool Apply(std::string_view change) = 0;
    // The snapshot's text of the whole state.
    virtual std::string Snapshot() const = 0;
    // The bytes the values hold, counted against kMostStoreBytes.
    virtual uint64_t Bytes() const = 0;
    // What is wrong with a store that would hold more than kMostStoreBytes.
    virtual std::string BoundText() const { return TooManyValuesText(); }
};

// What is wrong with a store's files, in words that name the file.
struct StoreDamage {
    DWORD error = ERROR_SUCCESS; // ERROR_SUCCESS when nothing is wrong
    bool refused = false;        // nothing was read; else the journal was read up to a bad line
    std::string text;            // "<file>: <what is wrong>"
};

// The journal's path beside a snapshot's path ("x/NAME.json" gives "x/NAME.journal").
std::string JournalPathOf(const std::string& snapshotPath);

} // namespace qd
