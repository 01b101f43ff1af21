// The registry's hive files under the state root: each hive is a snapshot of its key tree
// and a journal of the changes made since (see qd/state_journal.h), both readable JSON.
// Their text forms, reading a hive from them, where the machine's hive lies, and a read of
// one value straight from the machine hive's files for the readers outside the kernel
// library (the kernel library keeps the hives cached and writes every change through, so
// the files always hold the current values).
#pragma once

#include "registry_keys.h"

#include <qd/state_journal.h>

#include <string>
#include <string_view>

namespace qd::machine {

inline constexpr int kHiveFormat = 1;

std::string MachineHivePath();

// The snapshot's text of a hive, and the journal's text of one change.
std::string HiveSnapshotText(const RegKey& root);
std::string HiveChangeText(const HiveChange& change);

// Reads a hive from its files (`path` is the snapshot's): the key tree with the journal's
// changes made. ERROR_SUCCESS; ERROR_FILE_NOT_FOUND when neither file exists (an empty
// tree); ERROR_BADDB for files that cannot be read.
LONG ReadHiveFiles(const std::string& path, RegKey& root, StateJournal& journal);

// Reads the value `name` of the key at `keyPath` (backslash-separated, below the hive's root,
// names compared without regard to case). ERROR_SUCCESS; ERROR_PATH_NOT_FOUND when the key
// does not exist, ERROR_FILE_NOT_FOUND when the value does not; ERROR_BADDB for a hive that
// cannot be read.
LONG ReadMachineHiveValue(std::u16string_view keyPath, std::u16string_view name, NamedValue& value);

} // namespace qd::machine
