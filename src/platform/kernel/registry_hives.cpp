// Registry hives: each a store shared with the other processes, kept current at every call,
// with its changes written through.
#include "registry_hives.h"

#include <machine/registry_hive_file.h>

#include <qd/journaled_store.h>
#include <qd/platform.h>

#include <map>
#include <memory>
#include <new>

namespace qd::kernel {
namespace {

struct Hive {
    explicit Hive(const std::string& path) : store(path, content) {}
    machine::HiveContent content;
    JournaledStore store;
};

std::map<std::string, std::unique_ptr<Hive>>& Cache() {
    static auto* cache = [] {
        auto* hives = new std::map<std::string, std::unique_ptr<Hive>>;
        OnProcessReset([hives] {
            std::lock_guard guard(RegistryLock());
            hives->clear();
        });
        return hives;
    }();
    return *cache;
}

Hive& HiveAt(const std::string& path) {
    auto& slot = Cache()[path];
    if (!slot)
        slot = std::make_unique<Hive>(path);
    return *slot;
}

// A hive that cannot be read answers as Windows answers for a damaged one; one whose lock
// another process did not let go answers ERROR_TIMEOUT.
LONG HiveError(DWORD error) {
    return error == ERROR_SUCCESS || error == ERROR_TIMEOUT ? static_cast<LONG>(error)
                                                            : ERROR_BADDB;
}

// A value's name within its hive, one for every spelling: the key's path and the value's name.
std::u16string ValueKey(const std::vector<std::u16string>& path, const std::u16string& name) {
    std::u16string key;
    for (auto& part : path)
        key += part + u'\\';
    return FoldedName(key + u'\\' + name);
}

// Memory that cannot be had fails a call, rather than throwing out of it.
template <typename Call> LONG Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

// A hive that cannot be read answers as Windows answers for a damaged one; memory that cannot
// be had is said as such.
LONG ReadError(DWORD error) {
    return error == ERROR_NOT_ENOUGH_MEMORY ? ERROR_NOT_ENOUGH_MEMORY : HiveError(error);
}

LONG ChangeHiveNow(const std::string& path,
                   const std::function<LONG(const RegKey& root, HiveChange& change)>& plan) {
    std::lock_guard guard(RegistryLock());
    Hive& hive = HiveAt(path);
    HiveChange change;
    LONG result = static_cast<LONG>(hive.store.Change([&](StoreChange& planned) -> DWORD {
        if (LONG refused = plan(hive.content.root, change))
            return static_cast<DWORD>(refused);
        if (change.kind == HiveChange::kNone)
            return ERROR_SUCCESS;
        planned.text = machine::HiveChangeText(change);
        planned.addedBytes = hive.content.AddedBytes(change);
        planned.droppedBytes = hive.content.DroppedBytes(change);
        planned.apply = [&] { hive.content.Make(std::move(change)); };
        if (change.kind == HiveChange::kSetValue || change.kind == HiveChange::kDeleteValue) {
            const RegKey* key = hive.content.root.Walk(change.path);
            planned.value = ValueKey(change.path, change.value.name);
            planned.before = ValueHash(key ? key->values.Find(change.value.name) : nullptr);
            planned.after =
                ValueHash(change.kind == HiveChange::kSetValue ? &change.value : nullptr);
        }
        return ERROR_SUCCESS;
    }));
    // A hive that cannot be read, or whose damaged journal cannot be set aside, answers as
    // Windows answers for a damaged hive.
    bool damaged = result != ERROR_NOT_ENOUGH_MEMORY &&
                   (hive.store.damage().refused ||
                    (result == ERROR_FILE_CORRUPT && hive.store.damage().error));
    return damaged ? ERROR_BADDB : result;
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
    return Guarded([&]() -> LONG {
        std::lock_guard guard(RegistryLock());
        Hive& hive = HiveAt(path);
        if (LONG read = ReadError(hive.store.Read()))
            return read;
        return action(hive.content.root);
    });
}

LONG ChangeHive(const std::string& path,
                const std::function<LONG(const RegKey& root, HiveChange& change)>& plan) {
    return Guarded([&] { return ChangeHiveNow(path, plan); });
}

LONG FlushHive(const std::string& path) {
    std::lock_guard guard(RegistryLock());
    auto it = Cache().find(path);
    return it == Cache().end() ? ERROR_SUCCESS : static_cast<LONG>(it->second->store.Flush());
}

} // namespace qd::kernel
