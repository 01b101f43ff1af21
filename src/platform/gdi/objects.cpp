// The handle table.
#include "objects.h"

#include <unordered_map>

namespace qd::gdi {
namespace {

std::unordered_map<const void*, std::shared_ptr<Object>>& Table() {
    // The table is allocated once and never freed, so it stays usable during static destruction.
    static auto* table = new std::unordered_map<const void*, std::shared_ptr<Object>>;
    return *table;
}

} // namespace

std::unique_lock<std::recursive_mutex> Lock() {
    // The lock is recursive, so an exported call that calls another exported call can lock again
    // on the same thread.
    static std::recursive_mutex lock;
    return std::unique_lock(lock);
}

void* Register(const std::shared_ptr<Object>& object) {
    // The key is the object's address; registering the same object twice only overwrites its
    // entry.
    Table()[object.get()] = object;
    return object.get();
}

std::shared_ptr<Object> Find(const void* handle) {
    auto& table = Table();
    auto it = handle ? table.find(handle) : table.end();
    // An object whose deletion is pending still sits in the table but is treated as already gone.
    if (it == table.end() || it->second->deletePending) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

bool Delete(const void* handle) {
    auto& table = Table();
    auto it = handle ? table.find(handle) : table.end();
    if (it == table.end() || it->second->deletePending) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    Object& object = *it->second;
    // Stock objects report success but stay in the table.
    if (object.stock)
        return true;
    if (object.surface)
        return false;
    // The table holds one reference itself, so any more mean a DC still holds the object; it is
    // only marked, and Released erases it later.
    if (it->second.use_count() > 1)
        object.deletePending = true;
    else
        table.erase(it);
    return true;
}

void Unregister(const void* handle) {
    Table().erase(handle);
}

void Released(const Object* object) {
    auto& table = Table();
    auto it = object ? table.find(object) : table.end();
    // The object is erased only when its deletion is pending and the table's reference is the last
    // one.
    if (it != table.end() && it->second->deletePending && it->second.use_count() == 1)
        table.erase(it);
}

size_t LiveCount() {
    size_t count = 0;
    for (auto& [handle, object] : Table())
        count += !object->stock && !object->surface;
    return count;
}

} // namespace qd::gdi
