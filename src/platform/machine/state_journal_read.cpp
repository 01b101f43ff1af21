// Reading a store kept as a snapshot and a journal of changes.
#include "journal_lines.h"

#include <qd/persistence.h>
#include <qd/state_journal.h>

namespace qd {

std::string JournalPathOf(const std::string& snapshotPath) {
    constexpr std::string_view kSnapshotEnd = ".json";
    std::string_view base = snapshotPath;
    if (base.ends_with(kSnapshotEnd))
        base.remove_suffix(kSnapshotEnd.size());
    return std::string(base) + ".journal";
}

// The journal is read before the snapshot: when a compaction replaces the snapshot in
// between, the journal read names the old snapshot and is ignored, and the new snapshot
// holds all that it held.
DWORD ReadJournaledState(const std::string& snapshotPath, JournaledState& state) {
    state = {};
    StateJournal& journal = state.journal;
    journal.snapshotPath = snapshotPath;
    journal.journalPath = JournalPathOf(snapshotPath);
    std::string lines;
    DWORD read = ReadStateFile(journal.journalPath, lines);
    if (read != ERROR_SUCCESS && read != ERROR_FILE_NOT_FOUND)
        return read;
    read = ReadStateFile(snapshotPath, state.snapshot);
    if (read != ERROR_SUCCESS && read != ERROR_FILE_NOT_FOUND)
        return read;
    state.hasSnapshot = read == ERROR_SUCCESS;
    journal.snapshotBytes = state.snapshot.size();
    journal.header = machine::JournalHeader(state.hasSnapshot ? &state.snapshot : nullptr);
    std::string_view text;
    size_t next = 0;
    if (!machine::ReadJournalLine(lines, 0, text, next) || text != journal.header)
        return ERROR_SUCCESS;
    journal.journalEnd = next;
    while (machine::ReadJournalLine(lines, journal.journalEnd, text, next)) {
        state.changes.emplace_back(text);
        journal.journalEnd = next;
    }
    return ERROR_SUCCESS;
}

} // namespace qd
