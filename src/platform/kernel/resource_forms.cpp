// The forms that platform libraries keep of a module's resources, held in the module's
// resource entries so that they go when the module unloads.
#include "module_table.h"

#include <qd/resource_forms.h>

#include <mutex>

namespace qd {
namespace {

std::mutex& FormsLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

std::shared_ptr<const void> ResourceForm(HRSRC resource, uint64_t key) {
    if (!resource)
        return nullptr;
    const auto& forms = reinterpret_cast<const kernel::ResourceEntry*>(resource)->forms;
    std::lock_guard guard(FormsLock());
    auto found = forms.find(key);
    return found == forms.end() ? nullptr : found->second;
}

void KeepResourceForm(HRSRC resource, uint64_t key, std::shared_ptr<const void> form) {
    if (!resource)
        return;
    auto& forms = reinterpret_cast<kernel::ResourceEntry*>(resource)->forms;
    std::lock_guard guard(FormsLock());
    forms[key] = std::move(form);
}

} // namespace qd
