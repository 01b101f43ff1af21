// The registry's hive files under the state root: each hive is a snapshot of its key tree
// and a journal of the changes made since (see qd/state_journal.h), both readable JSON.
// Their text forms, a hive in memory as its store's content, where the machine's hive lies,
// and a read of one value straight from the machine hive's files for the readers outside the
// kernel library (every change is in the files once its call returns).
#pragma once

#include "registry_keys.h"

#include <qd/state_journal.h>

#include <string>
#include <string_view>

namespace qd::machine {

inline constexpr int kHiveFormat = 1;
// A key counts against a store's bound (kMostStoreBytes) as its name's bytes and this many
// more, about what it takes in memory, so that a hive's keys are bounded as its values are.
inline constexpr uint64_t kKeyBytes = 256;

std::string MachineHivePath();

// A hive in memory: its key tree, made from its files, with the bytes its keys and values
// count. Its snapshot is written one key a line, indented by depth to a bound, without
// recursion; a snapshot is read as it is parsed, within the limits of depth and name length.
class HiveContent final : public StoreContent {
public:
    RegKey root;

    std::string Load(std::string_view snapshot) override;
    void Clear() override;
    bool Apply(std::string_view change) override;
    std::string Snapshot() const override;
    uint64_t Bytes() const override { return bytes_; }
    std::string BoundText() const override;

    // Makes a change in the tree (a change on a key deleted before is moot).
    void Make(HiveChange change);
    // The bytes of keys and values a change adds to the tree, and those it drops.
    uint64_t AddedBytes(const HiveChange& change) const;
    uint64_t DroppedBytes(const HiveChange& change) const;

private:
    uint64_t bytes_ = 0;
};

// The journal's text of one change.
std::string HiveChangeText(const HiveChange& change);

// Reads the value `name` of the key at `keyPath` (backslash-separated, below the hive's root,
// names compared without regard to case) from the machine hive's files, under the hive's
// lock. ERROR_SUCCESS; ERROR_PATH_NOT_FOUND when the key does not exist, ERROR_FILE_NOT_FOUND
// when the value does not; ERROR_BADDB for a hive that cannot be read; ERROR_NOT_ENOUGH_MEMORY
// when memory cannot be had.
LONG ReadMachineHiveValue(std::u16string_view keyPath, std::u16string_view name, NamedValue& value);

} // namespace qd::machine
