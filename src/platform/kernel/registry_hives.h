// The registry's hives: one store per hive under the state root (the local machine's, and
// one per user for the current user's), a snapshot with a journal of changes shared with
// the other processes (qd/journaled_store.h): brought up to date at every call, written
// through at every change.
#pragma once

#include <machine/registry_keys.h>

#include <functional>
#include <mutex>
#include <string>

namespace qd::kernel {

using machine::HiveChange;
using machine::RegKey;

std::string UserHivePath(const std::u16string& user);

// Runs a reading action on the root key of a hive, brought up to date, under the registry
// lock: the action's result, or ERROR_BADDB for a hive whose files cannot be read.
LONG ReadHive(const std::string& path, const std::function<LONG(const RegKey& root)>& action);

// Plans a change of a hive, brought up to date, under the registry lock and the hive's lock
// alone, and writes it. The plan answers an error to refuse, or fills the change (a change
// of kind kNone writes nothing). The change is written to the hive's journal and only then
// made in the hive, so a failed write changes nothing. The plan's error, ERROR_BADDB, or the
// write's error.
LONG ChangeHive(const std::string& path,
                const std::function<LONG(const RegKey& root, HiveChange& change)>& plan);

// Flushes the changes written to a hive to the disk: ERROR_SUCCESS or the flush's error.
LONG FlushHive(const std::string& path);

// The registry lock, for the handle table that shares it.
std::recursive_mutex& RegistryLock();

} // namespace qd::kernel
