// Stores under the state root that are kept as a snapshot and a journal of changes beside
// it (the registry hives, each printer with its data), for the platform libraries.
//
// The snapshot ("NAME.json") is the store's whole state as readable JSON, replaced
// atomically. The journal ("NAME.journal") holds one line per change made since, in order:
// a checksum of the change's text, a space and the text (JSON). Its first line names the
// snapshot it follows (by the snapshot's size and a hash of its bytes), so a journal left
// behind by an interrupted compaction is ignored. A reader applies the changes in order and
// stops at the first line that is cut short or fails its checksum, so the torn tail of a
// crash is ignored and never misread.
//
// A change is written into the journal before its call returns, so every process that reads
// the store from then on finds it, and a crash of the writing process loses nothing. The
// journal is flushed to the disk when a handle of the store is closed (RegCloseKey,
// ClosePrinter) or flushed (RegFlushKey), not at every change: a flush costs as much as
// writing a small store whole. After a crash of the machine a reader finds the store as it
// was after some earlier change, each change whole or absent, and every change made through
// a handle closed before is there. When the journal grows past the snapshot (and past 256
// KiB, so that a small store is not written whole every few changes), the snapshot is
// written anew from the whole state (flushed) and the journal starts again, so a change
// costs about its own size, whatever the size of the store.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

// What a writer knows of a store's files.
struct StateJournal {
    std::string snapshotPath;
    std::string journalPath;
    std::string header;         // the first line's text for the snapshot now on disk
    uint64_t snapshotBytes = 0; // 0 when there is no snapshot
    uint64_t journalEnd = 0;    // the end of the header and the intact changes; 0: none yet
    bool unflushed = false;     // changes written since the journal was last flushed
    bool newJournal = false;    // the journal file was made since the folder was flushed
};

// A store as read from its files.
struct JournaledState {
    bool hasSnapshot = false;
    std::string snapshot;             // the snapshot's text
    std::vector<std::string> changes; // the texts of the journal's intact changes, in order
    StateJournal journal;
};

// The journal's path beside a snapshot's path ("x/NAME.json" gives "x/NAME.journal").
std::string JournalPathOf(const std::string& snapshotPath);

// Reads a store: ERROR_SUCCESS (also when neither file exists) or ERROR_READ_FAULT.
DWORD ReadJournaledState(const std::string& snapshotPath, JournaledState& state);

// Writes one change: its line is added to the journal (after the header when the journal
// is new, or cut after its intact part when a crash left a torn tail), `apply` then
// changes the cached state, and when the journal has outgrown the snapshot, `snapshot`'s
// text of the whole state becomes the new snapshot. One persisted write: the one
// FailNthPersistedWrite chose fails with ERROR_WRITE_FAULT. On a failure nothing is
// applied and the journal is as it was. ERROR_SUCCESS or the error.
DWORD CommitStateChange(StateJournal& journal, std::string_view change,
                        const std::function<void()>& apply,
                        const std::function<std::string()>& snapshot);

// Starts a store afresh with this snapshot and an empty journal (a journal left from an
// earlier store of the name is removed first). One persisted write.
DWORD StartJournaledState(StateJournal& journal, const std::string& snapshotPath,
                          std::string_view snapshot);

// Removes a store's snapshot, then its journal. One persisted write.
DWORD RemoveJournaledState(const StateJournal& journal);

// Flushes the changes written since the last flush to the disk.
void FlushStateJournal(StateJournal& journal);

} // namespace qd
