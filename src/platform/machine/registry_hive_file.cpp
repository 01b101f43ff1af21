// Hive files: the key tree's snapshot and the journal's changes as JSON (values byte for
// byte), and reading a hive from them.
#include "registry_hive_file.h"

#include "change_json.h"
#include "named_values_json.h"

#include <qd/platform.h>

namespace qd::machine {
namespace {

using Json = nlohmann::json;

struct ChangeOp {
    HiveChange::Kind kind;
    const char* name;
};

constexpr ChangeOp kChangeOps[] = {
    {HiveChange::kSetValue, "set"},
    {HiveChange::kDeleteValue, "delete"},
    {HiveChange::kCreateKey, "createKey"},
    {HiveChange::kDeleteKey, "deleteKey"},
};

uint64_t TimeNumber(const FILETIME& time) {
    return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

FILETIME TimeFromNumber(uint64_t number) {
    return {static_cast<DWORD>(number), static_cast<DWORD>(number >> 32)};
}

// The names of a backslash-separated key path; empty names are skipped.
std::vector<std::u16string> KeyPathParts(std::u16string_view keyPath) {
    std::vector<std::u16string> parts;
    while (!keyPath.empty()) {
        size_t cut = keyPath.find(u'\\');
        if (cut != 0)
            parts.emplace_back(keyPath.substr(0, cut));
        keyPath = cut == keyPath.npos ? std::u16string_view() : keyPath.substr(cut + 1);
    }
    return parts;
}

std::string KeyPathText(const std::vector<std::u16string>& path) {
    std::u16string text;
    for (auto& part : path)
        text += (text.empty() ? u"" : u"\\") + part;
    return ToUtf8(text);
}

Json KeyToJson(const RegKey& key) {
    Json subkeys = Json::array();
    for (auto& child : key.subkeys)
        subkeys.push_back(KeyToJson(child));
    return {{"name", ToUtf8(key.name)},
            {"written", TimeNumber(key.written)},
            {"values", ValuesToJson(key.values)},
            {"keys", std::move(subkeys)}};
}

bool KeyFromJson(const Json& json, RegKey& key) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !json.contains("values") || !json.contains("keys") || !json["keys"].is_array())
        return false;
    key.name = ToUtf16(json["name"].get<std::string>());
    key.written = TimeFromNumber(json.value("written", uint64_t{0}));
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

bool RootFromSnapshot(const std::string& text, RegKey& root) {
    auto json = Json::parse(text, nullptr, false);
    return !json.is_discarded() && json.is_object() && json.value("format", 0) == kHiveFormat &&
           json.contains("root") && KeyFromJson(json["root"], root);
}

bool TextMember(const Json& json, const char* key, std::string& text) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return false;
    text = it->get<std::string>();
    return true;
}

// The value of a change: the value set, or the name of the value deleted.
bool ChangedValueFromJson(const Json& json, HiveChange& change) {
    std::string name;
    if (change.kind == HiveChange::kSetValue)
        return NamedValueFromJson(json, change.value);
    if (change.kind != HiveChange::kDeleteValue)
        return true;
    if (!TextMember(json, "name", name))
        return false;
    change.value.name = ToUtf16(name);
    return true;
}

bool WrittenFromJson(const Json& json, HiveChange& change) {
    if (change.kind == HiveChange::kDeleteKey)
        return true;
    auto written = json.find("written");
    if (written == json.end() || !written->is_number_unsigned())
        return false;
    change.written = TimeFromNumber(written->get<uint64_t>());
    return true;
}

bool ChangeFromText(std::string_view text, HiveChange& change) {
    auto json = ParseChangeText(text);
    std::string op, key;
    if (!json.is_object() || !TextMember(json, "op", op) || !TextMember(json, "key", key))
        return false;
    for (auto& known : kChangeOps)
        if (op == known.name)
            change.kind = known.kind;
    change.path = KeyPathParts(ToUtf16(key));
    return change.kind != HiveChange::kNone && ChangedValueFromJson(json, change) &&
           WrittenFromJson(json, change);
}

} // namespace

std::string MachineHivePath() {
    return StateRoot() + "/registry/machine.json";
}

std::string HiveSnapshotText(const RegKey& root) {
    return Json{{"format", kHiveFormat}, {"root", KeyToJson(root)}}.dump(1);
}

std::string HiveChangeText(const HiveChange& change) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (auto& known : kChangeOps)
        if (change.kind == known.kind)
            json["op"] = known.name;
    json["key"] = KeyPathText(change.path);
    if (change.kind == HiveChange::kSetValue)
        PutNamedValue(json, change.value);
    if (change.kind == HiveChange::kDeleteValue)
        json["name"] = ToUtf8(change.value.name);
    if (change.kind != HiveChange::kDeleteKey)
        json["written"] = TimeNumber(change.written);
    return json.dump();
}

LONG ReadHiveFiles(const std::string& path, RegKey& root, StateJournal& journal) {
    JournaledState state;
    root = RegKey{};
    if (ReadJournaledState(path, state) != ERROR_SUCCESS ||
        (state.hasSnapshot && !RootFromSnapshot(state.snapshot, root)))
        return ERROR_BADDB;
    for (auto& text : state.changes) {
        HiveChange change;
        if (!ChangeFromText(text, change))
            return ERROR_BADDB;
        ApplyHiveChange(root, std::move(change)); // a change on a key deleted before is moot
    }
    journal = std::move(state.journal);
    return state.hasSnapshot || !state.changes.empty() ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG ReadMachineHiveValue(std::u16string_view keyPath, std::u16string_view name,
                          NamedValue& value) {
    RegKey root;
    StateJournal journal;
    LONG read = ReadHiveFiles(MachineHivePath(), root, journal);
    if (read == ERROR_FILE_NOT_FOUND)
        return ERROR_PATH_NOT_FOUND;
    if (read != ERROR_SUCCESS)
        return read;
    const RegKey* key = root.Walk(KeyPathParts(keyPath));
    if (!key)
        return ERROR_PATH_NOT_FOUND;
    const NamedValue* found = key->values.Find(name);
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    value = *found;
    return ERROR_SUCCESS;
}

} // namespace qd::machine
