// The registry's keys and the hives that hold them: one file per hive under the state root
// (the local machine's, and one per user for the current user's), read at first use,
// cached until the process state is reset, and written through at every change.
#pragma once

#include <qd/persistence.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qd::kernel {

struct RegKey {
    std::u16string name;
    FILETIME written = {};
    ValueList values;
    std::vector<RegKey> subkeys; // ordered by name, without regard to case

    RegKey* Child(std::u16string_view childName);
    RegKey& AddChild(std::u16string_view childName);
    bool RemoveChild(std::u16string_view childName);
    // The key at path below this one, or null.
    RegKey* Walk(const std::vector<std::u16string>& path);
    void Touch(); // the last write time is now
};

std::string UserHivePath(const std::u16string& user);

// Runs an action on the root key of a hive under the registry lock. Reading actions leave
// changed false. A writing action (write true) works on a copy: when it reports a change,
// the copy is written to the hive file and only then replaces the cached hive, so a failed
// write changes nothing. The action's result, ERROR_BADDB for a hive file that cannot be
// read, or the write's error.
LONG WithHive(const std::string& path, bool write,
              const std::function<LONG(RegKey& root, bool& changed)>& action);

// The registry lock, for the handle table that shares it.
std::recursive_mutex& RegistryLock();

} // namespace qd::kernel
