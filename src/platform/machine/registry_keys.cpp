// The registry's key tree and the changes made to it.
#include "registry_keys.h"

#include <qd/platform.h>

#include <algorithm>
#include <utility>

namespace qd::machine {
namespace {

bool LessNoCase(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return FoldCase(x) < FoldCase(y); });
}

bool CreateKeys(RegKey& root, const HiveChange& change) {
    RegKey* key = &root;
    for (auto& part : change.path) {
        RegKey* child = key->Child(part);
        if (!child) {
            child = &key->AddChild(part);
            child->written = change.written;
        }
        key = child;
    }
    return true;
}

bool DeleteKey(RegKey& root, const HiveChange& change) {
    if (change.path.empty())
        return false;
    std::vector<std::u16string> parent(change.path.begin(), change.path.end() - 1);
    RegKey* above = root.Walk(parent);
    return above && above->RemoveChild(change.path.back());
}

} // namespace

RegKey* RegKey::Child(std::u16string_view childName) {
    return const_cast<RegKey*>(std::as_const(*this).Child(childName));
}

const RegKey* RegKey::Child(std::u16string_view childName) const {
    for (auto& child : subkeys)
        if (EqualNoCase(child.name, childName))
            return &child;
    return nullptr;
}

RegKey& RegKey::AddChild(std::u16string_view childName) {
    if (RegKey* existing = Child(childName))
        return *existing;
    auto at = std::find_if(subkeys.begin(), subkeys.end(),
                           [&](const RegKey& child) { return LessNoCase(childName, child.name); });
    RegKey& added = *subkeys.insert(at, RegKey{});
    added.name = childName;
    return added;
}

bool RegKey::RemoveChild(std::u16string_view childName) {
    for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
        if (EqualNoCase(it->name, childName)) {
            subkeys.erase(it);
            return true;
        }
    }
    return false;
}

RegKey* RegKey::Walk(const std::vector<std::u16string>& path) {
    return const_cast<RegKey*>(std::as_const(*this).Walk(path));
}

const RegKey* RegKey::Walk(const std::vector<std::u16string>& path) const {
    const RegKey* key = this;
    for (auto& part : path)
        if (!(key = key->Child(part)))
            return nullptr;
    return key;
}

bool ApplyHiveChange(RegKey& root, HiveChange change) {
    if (change.kind == HiveChange::kCreateKey)
        return CreateKeys(root, change);
    if (change.kind == HiveChange::kDeleteKey)
        return DeleteKey(root, change);
    RegKey* key = root.Walk(change.path);
    if (!key || change.kind == HiveChange::kNone)
        return false;
    if (change.kind == HiveChange::kSetValue)
        key->values.Set(change.value.name, change.value.type, std::move(change.value.data));
    else if (!key->values.Erase(change.value.name))
        return false;
    key->written = change.written;
    return true;
}

} // namespace qd::machine
