// Registry hives: the key tree, its JSON form (values byte for byte) and the cache of hive
// files.
#include "registry_hives.h"

#include <machine/registry_hive_file.h>

#include <qd/platform.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace qd::kernel {
namespace {

bool LessNoCase(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return FoldCase(x) < FoldCase(y); });
}

uint64_t TimeNumber(const FILETIME& time) {
    return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

nlohmann::json KeyToJson(const RegKey& key) {
    nlohmann::json subkeys = nlohmann::json::array();
    for (auto& child : key.subkeys)
        subkeys.push_back(KeyToJson(child));
    return {{"name", ToUtf8(key.name)},
            {"written", TimeNumber(key.written)},
            {"values", ValuesToJson(key.values)},
            {"keys", std::move(subkeys)}};
}

bool KeyFromJson(const nlohmann::json& json, RegKey& key) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !json.contains("values") || !json.contains("keys") || !json["keys"].is_array())
        return false;
    key.name = ToUtf16(json["name"].get<std::string>());
    uint64_t written = json.value("written", uint64_t{0});
    key.written = {static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
    if (!ValuesFromJson(json["values"], key.values))
        return false;
    for (auto& item : json["keys"]) {
        RegKey child;
        if (!KeyFromJson(item, child))
            return false;
        key.AddChild(child.name) = std::move(child);
    }
    return true;
}

struct Hive {
    RegKey root;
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
    std::string bytes;
    DWORD read = ReadStateFile(path, bytes);
    if (read == ERROR_FILE_NOT_FOUND)
        return hive;
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (read != ERROR_SUCCESS || json.is_discarded() ||
        json.value("format", 0) != machine::kHiveFormat || !json.contains("root") ||
        !KeyFromJson(json["root"], hive.root))
        hive.loadError = ERROR_BADDB;
    return hive;
}

} // namespace

RegKey* RegKey::Child(std::u16string_view childName) {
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
    added.Touch();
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
    RegKey* key = this;
    for (auto& part : path)
        if (!(key = key->Child(part)))
            return nullptr;
    return key;
}

void RegKey::Touch() {
    GetSystemTimeAsFileTime(&written);
}

std::string UserHivePath(const std::u16string& user) {
    return StateRoot() + "/registry/users/" + StateFileName(user) + ".json";
}

std::recursive_mutex& RegistryLock() {
    static std::recursive_mutex lock;
    return lock;
}

LONG WithHive(const std::string& path, bool write,
              const std::function<LONG(RegKey& root, bool& changed)>& action) {
    std::lock_guard guard(RegistryLock());
    Hive& hive = LoadHive(path);
    if (hive.loadError != ERROR_SUCCESS)
        return hive.loadError;
    bool changed = false;
    if (!write)
        return action(hive.root, changed);
    RegKey copy = hive.root;
    LONG result = action(copy, changed);
    if (result != ERROR_SUCCESS || !changed)
        return result;
    nlohmann::json json = {{"format", machine::kHiveFormat}, {"root", KeyToJson(copy)}};
    if (DWORD written = ReplaceStateFile(path, json.dump(1)))
        return static_cast<LONG>(written);
    hive.root = std::move(copy);
    return ERROR_SUCCESS;
}

} // namespace qd::kernel
