// Hive files: the key tree's snapshot and the journal's changes as JSON (values byte for
// byte), and reading a hive from them.
#include "registry_hive_file.h"

#include "change_json.h"
#include "named_values_json.h"

#include "journal_reader.h"
#include <qd/store_lock.h>

#include <qd/platform.h>
#include <qd/state_problems.h>

#include <new>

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

// The shapes of a hive's snapshot, whose keys and values are handed over as they are read,
// and of a change.
struct HiveShapes {
    JsonShape values = JsonShape::Array(&NamedValueShape());
    JsonShape key = JsonShape::Object(
        {{"name", nullptr}, {"written", nullptr}, {"values", &values}, {"keys", &keys}}, true);
    JsonShape keys = JsonShape::Array(&key);
    JsonShape snapshot = JsonShape::Object({{"format", nullptr}, {"root", &key}});
    JsonShape change = JsonShape::Object([] {
        std::vector<JsonMember> members = NamedValueMembers();
        members.insert(members.end(), {{"op", nullptr}, {"key", nullptr}, {"written", nullptr}});
        return members;
    }());
};

const HiveShapes& Shapes() {
    static const HiveShapes shapes;
    return shapes;
}

// The deepest nesting of a snapshot: the snapshot, then each key a level below its parent's
// array of keys, and below the deepest its values.
constexpr size_t kMostSnapshotNesting = 2 * kDeepestKey + 4;
// A change is one flat object: members nested a few levels are skipped, and a line nested
// deeper is no change.
constexpr size_t kMostChangeNesting = 4;

constexpr char kNoHive[] = "is not a registry hive's snapshot";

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

// What a key counts against the store's bound besides its values: its name, and about what
// it takes in memory.
uint64_t KeyCost(std::u16string_view name) {
    return kKeyBytes + name.size() * sizeof(char16_t);
}

// The bytes a key and the keys below it count, values included.
uint64_t KeyBytes(const RegKey& top) {
    uint64_t bytes = 0;
    std::vector<const RegKey*> pending = {&top};
    while (!pending.empty()) {
        const RegKey* key = pending.back();
        pending.pop_back();
        bytes += KeyCost(key->name);
        for (auto& value : key->values.items())
            bytes += ValueBytes(value);
        for (auto& child : key->subkeys)
            pending.push_back(child.get());
    }
    return bytes;
}

std::string KeysAndValuesBound() {
    return "holds more than " + std::to_string(kMostStoreBytes >> 20) + " MiB of keys and values";
}

// Builds the key tree from a snapshot's keys and values as they are read, each key kept
// within the limits of depth and name length and counted against the store's bound.
class SnapshotTaker final : public JsonTaker {
public:
    explicit SnapshotTaker(ValueBudget& budget) : budget_(budget) {}

    bool Begin(const JsonShape& shape) override {
        if (&shape != &Shapes().key)
            return true;
        if (open_.size() > kDeepestKey)
            return Wrong("holds keys deeper than " + std::to_string(kDeepestKey) + " levels");
        open_.push_back(std::make_unique<RegKey>());
        return true;
    }

    bool Take(const JsonShape& shape, Json& item) override {
        return &shape == &Shapes().key ? TakeKey(item) : TakeValue(item);
    }

    std::unique_ptr<RegKey> root;
    std::string wrong;

private:
    bool Wrong(std::string what) {
        wrong = std::move(what);
        return false;
    }

    bool TakeValue(const Json& item) {
        NamedValue value;
        if (!NamedValueFromJson(item, value, &budget_))
            return Wrong(budget_.exceeded ? KeysAndValuesBound() : kNoHive);
        if (value.name.size() > kLongestValueName)
            return Wrong("holds a value name longer than " + std::to_string(kLongestValueName) +
                         " characters");
        open_.back()->values.Set(value.name, value.type, std::move(value.data));
        return true;
    }

    bool TakeKey(const Json& item) {
        std::unique_ptr<RegKey> key = std::move(open_.back());
        open_.pop_back();
        auto name = item.find("name");
        auto written = item.find("written");
        if (name == item.end() || !name->is_string() || !HandsOverAll(item, "values") ||
            !HandsOverAll(item, "keys") ||
            (written != item.end() && !written->is_number_unsigned()))
            return Wrong(kNoHive);
        key->name = ToUtf16(name->get_ref<const std::string&>());
        if (key->name.size() > kLongestKeyName)
            return Wrong("holds a key name longer than " + std::to_string(kLongestKeyName) +
                         " characters");
        if (!budget_.Take(KeyCost(key->name)))
            return Wrong(KeysAndValuesBound());
        if (written != item.end())
            key->written = TimeFromNumber(written->get<uint64_t>());
        if (open_.empty())
            root = std::move(key);
        else
            open_.back()->subkeys.Put(std::move(key));
        return true;
    }

    ValueBudget& budget_;
    std::vector<std::unique_ptr<RegKey>> open_; // the keys being read, the innermost last
};

// Indentation shows a key's depth up to this many levels and stays there below them, so a
// deep tree's snapshot is no larger than a wide one's.
constexpr size_t kMostIndent = 16;

void Indent(std::string& text, size_t depth) {
    text.append(std::min(depth, kMostIndent), ' ');
}

// A key's line up to its subkeys: its name, write time and values (a line each, below it).
void PutKeyHead(std::string& text, const RegKey& key, size_t depth) {
    Indent(text, depth);
    text += R"({"name":)" + Json(ToUtf8(key.name)).dump() + R"(,"written":)" +
            std::to_string(TimeNumber(key.written)) + R"(,"values":[)";
    bool first = true;
    for (auto& value : key.values.items()) {
        text += first ? "\n" : ",\n";
        first = false;
        Indent(text, depth + 1);
        nlohmann::ordered_json json;
        PutNamedValue(json, value);
        text += json.dump();
    }
    text += R"(],"keys":[)";
}

// The snapshot's text: one key a line, each below its parent, written without recursion.
std::string HiveSnapshotText(const RegKey& root) {
    std::string text = R"({"format":)" + std::to_string(kHiveFormat) + R"(,"root":)" + "\n";
    struct Open {
        const RegKey* key;
        Subkeys::Set::const_iterator next;
    };
    std::vector<Open> open;
    PutKeyHead(text, root, 0);
    open.push_back({&root, root.subkeys.begin()});
    while (!open.empty()) {
        Open& last = open.back();
        if (last.next == last.key->subkeys.end()) {
            text += "]}";
            open.pop_back();
            continue;
        }
        text += last.next == last.key->subkeys.begin() ? "\n" : ",\n";
        const RegKey& child = **last.next++;
        PutKeyHead(text, child, open.size());
        open.push_back({&child, child.subkeys.begin()});
    }
    text += "}\n";
    return text;
}

} // namespace

uint64_t HiveContent::DroppedBytes(const HiveChange& change) const {
    if (change.kind == HiveChange::kNone || change.kind == HiveChange::kCreateKey)
        return 0;
    const RegKey* key = root.Walk(change.path);
    if (!key)
        return 0;
    if (change.kind == HiveChange::kDeleteKey)
        return KeyBytes(*key);
    const NamedValue* value = key->values.Find(change.value.name);
    return value ? ValueBytes(*value) : 0;
}

uint64_t HiveContent::AddedBytes(const HiveChange& change) const {
    if (change.kind == HiveChange::kSetValue)
        return ValueBytes(change.value);
    if (change.kind != HiveChange::kCreateKey)
        return 0;
    uint64_t bytes = 0;
    const RegKey* key = &root;
    for (auto& part : change.path) {
        key = key ? key->Child(part) : nullptr;
        if (!key)
            bytes += KeyCost(part);
    }
    return bytes;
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
        return NamedValueFromJson(json, change.value) &&
               change.value.name.size() <= kLongestValueName;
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
    auto json = ParseChangeText(text, Shapes().change, kMostChangeNesting);
    std::string op, key;
    if (!json.is_object() || !TextMember(json, "op", op) || !TextMember(json, "key", key))
        return false;
    for (auto& known : kChangeOps)
        if (op == known.name)
            change.kind = known.kind;
    change.path = KeyPathParts(ToUtf16(key));
    return change.kind != HiveChange::kNone && KeyPathFits(change.path) &&
           ChangedValueFromJson(json, change) && WrittenFromJson(json, change);
}

} // namespace

std::string MachineHivePath() {
    return StateRoot() + "/registry/machine.json";
}

std::string HiveContent::Load(std::string_view snapshot) {
    Clear();
    ValueBudget budget;
    SnapshotTaker taker(budget);
    Json kept;
    size_t byte = 0;
    JsonRead read =
        ReadShapedJson(snapshot, Shapes().snapshot, kMostSnapshotNesting, kept, &taker, byte);
    if (read == JsonRead::kStopped)
        return taker.wrong;
    if (read != JsonRead::kRead)
        return JsonReadText(read, byte, kMostSnapshotNesting);
    auto format = kept.find("format");
    if (format == kept.end() || *format != kHiveFormat || !taker.root)
        return kNoHive;
    root = std::move(*taker.root);
    bytes_ = kMostStoreBytes - budget.left;
    return "";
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

std::string HiveContent::BoundText() const {
    return KeysAndValuesBound();
}

std::string HiveContent::Snapshot() const {
    return HiveSnapshotText(root);
}

void HiveContent::Make(HiveChange change) {
    uint64_t dropped = DroppedBytes(change);
    uint64_t added = AddedBytes(change);
    if (ApplyHiveChange(root, std::move(change)))
        bytes_ = bytes_ - dropped + added;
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

namespace {

LONG ReadMachineHiveValueNow(std::u16string_view keyPath, std::u16string_view name,
                             NamedValue& value) {
    HiveContent hive;
    JournalReader reader(MachineHivePath(), hive);
    StoreLock lock(LockPathOf(MachineHivePath()), {reader.snapshotPath(), reader.journalPath()});
    StoreLockHold hold(lock, false);
    if (hold.error())
        return static_cast<LONG>(hold.error());
    if (DWORD read = reader.Refresh()) {
        ReportStateProblem(reader.damage().text, true,
                           ExistingFiles({reader.snapshotPath(), reader.journalPath()}));
        return read == ERROR_NOT_ENOUGH_MEMORY ? ERROR_NOT_ENOUGH_MEMORY : ERROR_BADDB;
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

} // namespace

LONG ReadMachineHiveValue(std::u16string_view keyPath, std::u16string_view name,
                          NamedValue& value) {
    try {
        return ReadMachineHiveValueNow(keyPath, name, value);
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

} // namespace qd::machine
