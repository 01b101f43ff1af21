// Registry hives: the cache of hives read from their files, and their changes written
// through.
#include "registry_hives.h"

#include <machine/registry_hive_file.h>

#include <qd/platform.h>
#include <qd/state_journal.h>

#include <map>

namespace qd::kernel {
namespace {

struct Hive {
    RegKey root;
    StateJournal journal;
    LONG loadError = ERROR_SUCCESS;
};

std::map<std::string, Hive>& Cache() {
    static auto* cache = [] {
        auto* hives = new std::map<std::string, Hive>;
        OnProcessReset([hives] {
            std::lock_guard guard(RegistryLock());
            hives->clear();
        });
        return hives;
    }();
    return *cache;
}

Hive& LoadHive(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    Hive& hive = cache[path];
    LONG read = machine::ReadHiveFiles(path, hive.root, hive.journal);
    if (read != ERROR_SUCCESS && read != ERROR_FILE_NOT_FOUND)
        hive.loadError = read;
    return hive;
}

} // namespace

std::string UserHivePath(const std::u16string& user) {
    return StateRoot() + "/registry/users/" + StateFileName(user) + ".json";
}

std::recursive_mutex& RegistryLock() {
    static std::recursive_mutex lock;
    return lock;
}

LONG ReadHive(const std::string& path, const std::function<LONG(const RegKey& root)>& action) {
    std::lock_guard guard(RegistryLock());
    Hive& hive = LoadHive(path);
    return hive.loadError ? hive.loadError : action(hive.root);
}

LONG ChangeHive(const std::string& path,
                const std::function<LONG(const RegKey& root, HiveChange& change)>& plan) {
    std::lock_guard guard(RegistryLock());
    Hive& hive = LoadHive(path);
    if (hive.loadError)
        return hive.loadError;
    HiveChange change;
    if (LONG refused = plan(hive.root, change))
        return refused;
    if (change.kind == HiveChange::kNone)
        return ERROR_SUCCESS;
    return static_cast<LONG>(CommitStateChange(
        hive.journal, machine::HiveChangeText(change),
        [&] { machine::ApplyHiveChange(hive.root, std::move(change)); },
        [&] { return machine::HiveSnapshotText(hive.root); }));
}

void FlushHive(const std::string& path) {
    std::lock_guard guard(RegistryLock());
    if (auto it = Cache().find(path); it != Cache().end())
        FlushStateJournal(it->second.journal);
}

} // namespace qd::kernel
