// One value read straight from the machine hive's file.
#include "registry_hive_file.h"

#include <qd/platform.h>

namespace qd::machine {
namespace {

// The subkey of a key's JSON form whose name equals `name`, or null.
const nlohmann::json* ChildKey(const nlohmann::json& key, std::u16string_view name) {
    if (!key.is_object() || !key.contains("keys") || !key["keys"].is_array())
        return nullptr;
    for (const auto& child : key["keys"])
        if (child.is_object() && child.contains("name") && child["name"].is_string() &&
            EqualNoCase(ToUtf16(child["name"].get<std::string>()), name))
            return &child;
    return nullptr;
}

const nlohmann::json* WalkKeys(const nlohmann::json& root, std::u16string_view keyPath) {
    const nlohmann::json* key = &root;
    while (key && !keyPath.empty()) {
        size_t cut = keyPath.find(u'\\');
        std::u16string_view part = keyPath.substr(0, cut);
        keyPath = cut == keyPath.npos ? std::u16string_view() : keyPath.substr(cut + 1);
        if (!part.empty())
            key = ChildKey(*key, part);
    }
    return key;
}

} // namespace

std::string MachineHivePath() {
    return StateRoot() + "/registry/machine.json";
}

LONG ReadMachineHiveValue(std::u16string_view keyPath, std::u16string_view name,
                          NamedValue& value) {
    std::string bytes;
    DWORD read = ReadStateFile(MachineHivePath(), bytes);
    if (read == ERROR_FILE_NOT_FOUND)
        return ERROR_PATH_NOT_FOUND;
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (read != ERROR_SUCCESS || json.is_discarded() || !json.is_object() ||
        json.value("format", 0) != kHiveFormat || !json.contains("root"))
        return ERROR_BADDB;
    const nlohmann::json* key = WalkKeys(json["root"], keyPath);
    if (!key)
        return ERROR_PATH_NOT_FOUND;
    ValueList values;
    if (!key->contains("values") || !ValuesFromJson((*key)["values"], values))
        return ERROR_BADDB;
    const NamedValue* found = values.Find(name);
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    value = *found;
    return ERROR_SUCCESS;
}

} // namespace qd::machine
