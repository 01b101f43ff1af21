// The registry's key tree, as the kernel library keeps a hive in memory and the hive's
// files record it, and the changes made to it: each change is written to the hive's journal
// and then made in the tree, and a reader makes the journal's changes again in order.
#pragma once

#include <qd/persistence.h>

#include <string>
#include <string_view>
#include <vector>

namespace qd::machine {

struct RegKey {
    std::u16string name;
    FILETIME written = {};
    ValueList values;
    std::vector<RegKey> subkeys; // ordered by name, without regard to case

    RegKey* Child(std::u16string_view childName);
    const RegKey* Child(std::u16string_view childName) const;
    // The subkey of this name, added (never written) when missing.
    RegKey& AddChild(std::u16string_view childName);
    bool RemoveChild(std::u16string_view childName);
    // The key at path below this one, or null.
    RegKey* Walk(const std::vector<std::u16string>& path);
    const RegKey* Walk(const std::vector<std::u16string>& path) const;
};

// One change of a hive: a value set or deleted (the key's last write time becomes
// `written`), a key created with the keys above it that are missing (each created key
// written at `written`), or a key deleted.
struct HiveChange {
    enum Kind { kNone, kSetValue, kDeleteValue, kCreateKey, kDeleteKey };
    Kind kind = kNone;
    std::vector<std::u16string> path; // the key's names below the hive's root
    NamedValue value;                 // the value set, or the name of the value deleted
    FILETIME written = {};
};

// Makes the change in the tree; false when it does not fit the tree (its key is missing,
// the value or key to delete is not there), which then stays as it was.
bool ApplyHiveChange(RegKey& root, HiveChange change);

} // namespace qd::machine
