// The table of kernel objects: handles are multiples of four from 0x100, so they are never
// null, INVALID_HANDLE_VALUE or a pseudo handle.
#include "handles.h"

#include <qd/platform.h>

#include <map>
#include <mutex>

namespace qd::kernel {
namespace {

// One mutex guards a map from handle numbers to shared owners of kernel objects. AddObject hands
// out numbers four apart and never reuses one. FindObject returns a shared copy, so an object
// outlives its removal while a caller still holds it. Removal and process reset take objects out
// under the lock and let them go only after it.
std::mutex lock;

struct Table {
    std::map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    uintptr_t next = 0x100;
};

Table& Objects() {
    static auto* table = [] {
        auto* t = new Table;
        OnProcessReset([t] {
            // Swapping under the lock and destroying after it keeps the objects' destructors from
            // running while the lock is held.
            std::map<uintptr_t, std::shared_ptr<KernelObject>> closing;
            {
                std::lock_guard guard(lock);
                closing.swap(t->objects);
            }
        });
        return t;
    }();
    return *table;
}

} // namespace

HANDLE AddObject(std::shared_ptr<KernelObject> object) {
    Table& table = Objects();
    std::lock_guard guard(lock);
    uintptr_t handle = table.next;
    table.next += 4;
    table.objects[handle] = std::move(object);
    return reinterpret_cast<HANDLE>(handle);
}

std::shared_ptr<KernelObject> FindObject(HANDLE handle) {
    Table& table = Objects();
    std::lock_guard guard(lock);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == table.objects.end() ? nullptr : it->second;
}

bool RemoveAnyObject(HANDLE handle, bool (*isKind)(const KernelObject&)) {
    Table& table = Objects();
    std::shared_ptr<KernelObject> closing;
    {
        std::lock_guard guard(lock);
        auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it != table.objects.end() && isKind(*it->second)) {
            closing = std::move(it->second);
            table.objects.erase(it);
        }
    }
    if (!closing)
        SetLastError(ERROR_INVALID_HANDLE);
    return closing != nullptr;
}

} // namespace qd::kernel
