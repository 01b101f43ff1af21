// Hive files: the key tree's snapshot and the journal's changes as JSON (values byte for
// byte), and reading a hive from them.
#include "registry_hive_file.h"

#include "change_json.h"
#include "named_values_json.h"

#include "journal_reader.h"
#include <qd/store_lock.h>

#include <qd/platform.h>
#include <qd/state_problems.h>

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

bool KeyFromJson(const Json& json, RegKey& key, ValueBudget& budget) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !json.contains("values") || !json.contains("keys") || !json["keys"].is_array())
        return false;
    key.name = ToUtf16(json["name"].get<std::string>());
    key.written = TimeFromNumber(json.value("written", uint64_t{0}));
    if (!ValuesFromJson(json["values"], key.values, &budget))
        return false;
    for (auto& item : json["keys"]) {
        RegKey child;
        if (!KeyFromJson(item, child, budget))
            return false;
        key.AddChild(child.name) = std::move(child);
    }
    return true;
}

// The bytes the values of a key and its subkeys hold.
uint64_t KeyBytes(const RegKey& key) {
    uint64_t bytes = 0;
    for (auto& value : key.values.items())
        bytes += ValueBytes(value);
    for (auto& child : key.subkeys)
        bytes += KeyBytes(child);
    return bytes;
}

} // namespace

uint64_t HiveContent::DroppedBytes(const HiveChange& change) const {
    const RegKey* key = root.Walk(change.path);
    if (!key)
        return 0;
    if (change.kind == HiveChange::kDeleteKey)
        return KeyBytes(*key);
    if (change.kind != HiveChange::kSetValue && change.kind != HiveChange::kDeleteValue)
        return 0;
    const NamedValue* value = key->values.Find(change.value.name);
    return value ? ValueBytes(*value) : 0;
}

namespace {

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

std::string HiveContent::Load(std::string_view snapshot) {
    Clear();
    std::string wrong;
    Json json = ParseSnapshotText(snapshot, wrong);
    if (json.is_discarded())
        return wrong;
    ValueBudget budget;
    if (json.is_object() && json.value("format", 0) == kHiveFormat && json.contains("root") &&
        KeyFromJson(json["root"], root, budget)) {
        bytes_ = kMostStoreBytes - budget.left;
        return "";
    }
    Clear();
    if (budget.exceeded)
        return TooManyValuesText();
    return "is not a registry hive's snapshot";
}

void HiveContent::Clear() {
    root = RegKey{};
    bytes_ = 0;
}

bool HiveContent::Apply(std::string_view text) {
    HiveChange change;
    if (!ChangeFromText(text, change))
        return false;
    Make(std::move(change));
    return true;
}

std::string HiveContent::Snapshot() const {
    return Json{{"format", kHiveFormat}, {"root", KeyToJson(root)}}.dump(1);
}

void HiveContent::Make(HiveChange change) {
    uint64_t dropped = DroppedBytes(change);
    uint64_t added = AddedBytes(change);
    if (ApplyHiveChange(root, std::move(change)))
        bytes_ = bytes_ - dropped + added;
}

uint64_t HiveContent::AddedBytes(const HiveChange& change) {
    return change.kind == HiveChange::kSetValue ? ValueBytes(change.value) : 0;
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

LONG ReadMachineHiveValue(std::u16string_view keyPath, std::u16string_view name,
                          NamedValue& value) {
    HiveContent hive;
    JournalReader reader(MachineHivePath(), hive);
    StoreLock lock(LockPathOf(MachineHivePath()), {reader.snapshotPath(), reader.journalPath()});
    StoreLockHold hold(lock, false);
    if (hold.error())
        return static_cast<LONG>(hold.error());
    if (reader.Refresh() != ERROR_SUCCESS) {
        ReportStateProblem(reader.damage().text, true,
                           ExistingFiles({reader.snapshotPath(), reader.journalPath()}));
        return ERROR_BADDB;
    }
    if (reader.damagedJournal())
        ReportStateProblem(reader.damage().text + "; the hive is read up to it", false);
    const RegKey* key = hive.root.Walk(KeyPathParts(keyPath));
    if (!key)
        return ERROR_PATH_NOT_FOUND;
    const NamedValue* found = key->values.Find(name);
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    value = *found;
    return ERROR_SUCCESS;
}

} // namespace qd::machine
