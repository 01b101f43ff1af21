// The registry's hive files under the state root: their format number, where the machine's
// hive lies, and a read of one value straight from the machine hive's file for the readers
// outside the kernel library (the kernel library keeps the hives cached and writes them
// through, so the file always holds the current values).
#pragma once

#include <qd/persistence.h>

#include <string>
#include <string_view>

namespace qd::machine {

inline constexpr int kHiveFormat = 1;

std::string MachineHivePath();

// Reads the value `name` of the key at `keyPath` (backslash-separated, below the hive's root,
// names compared without regard to case). ERROR_SUCCESS; ERROR_PATH_NOT_FOUND when the key
// does not exist, ERROR_FILE_NOT_FOUND when the value does not; ERROR_BADDB for a hive file
// that cannot be read.
LONG ReadMachineHiveValue(std::u16string_view keyPath, std::u16string_view name, NamedValue& value);

} // namespace qd::machine
