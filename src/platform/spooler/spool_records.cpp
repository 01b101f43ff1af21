// The spooler's files: printers, drivers and forms as JSON, with texts as UTF-8, numbers as
// numbers, the DEVMODE and printer data byte for byte in hexadecimal (printer data with a
// long run of zeros at its end counted, see named_values_json.h).
#include "spool_records.h"

#include "devmodes.h"

#include <machine/change_json.h>
#include <machine/named_values_json.h>

#include <qd/platform.h>

namespace qd::spooler {
namespace {

using Json = nlohmann::json;

// Written into every snapshot; PrinterFromSnapshot refuses a snapshot of any other format.
constexpr int kFormat = 1;

// Reads a text member; false when it is missing or not text.
bool Text(const Json& json, const char* key, std::u16string& out) {
    // A member of the wrong JSON type counts as missing, so the reader refuses the whole record.
    auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return false;
    out = ToUtf16(it->get<std::string>());
    return true;
}

bool Number(const Json& json, const char* key, DWORD& out) {
    auto it = json.find(key);
    // Only unsigned integers pass, so a negative or fractional number fails the record.
    if (it == json.end() || !it->is_number_unsigned())
        return false;
    out = it->get<DWORD>();
    return true;
}

// For members that may be negative, such as form sizes and margins, any integer passes.
bool SignedNumber(const Json& json, const char* key, LONG& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer())
        return false;
    out = it->get<LONG>();
    return true;
}

// Ties a JSON key to a text member of PrinterFields, so one table drives writing, reading and the
// shape of the settings.
struct TextField {
    const char* key;
    std::u16string PrinterFields::*member;
};

// Json is nlohmann::json, whose objects keep their keys sorted, so this order does not show in the
// written file.
constexpr TextField kPrinterTexts[] = {
    {"name", &PrinterFields::name},
    {"share", &PrinterFields::shareName},
    {"port", &PrinterFields::port},
    {"driver", &PrinterFields::driver},
    {"comment", &PrinterFields::comment},
    {"location", &PrinterFields::location},
    {"separatorFile", &PrinterFields::separatorFile},
    {"printProcessor", &PrinterFields::printProcessor},
    {"datatype", &PrinterFields::datatype},
    {"parameters", &PrinterFields::parameters},
};

struct NumberField {
    const char* key;
    DWORD PrinterFields::*member;
};

// Every one of these numbers must be present for SettingsFromJson to accept the settings.
constexpr NumberField kPrinterNumbers[] = {
    {"attributes", &PrinterFields::attributes},
    {"priority", &PrinterFields::priority},
    {"defaultPriority", &PrinterFields::defaultPriority},
    {"startTime", &PrinterFields::startTime},
    {"untilTime", &PrinterFields::untilTime},
    {"status", &PrinterFields::status},
};

struct DriverText {
    const char* key;
    std::u16string DriverRecord::*member;
};

// Every one of these texts must be present for DriverFromJson to accept a driver.
constexpr DriverText kDriverTexts[] = {
    {"name", &DriverRecord::name},
    {"environment", &DriverRecord::environment},
    {"driverFile", &DriverRecord::driverFile},
    {"dataFile", &DriverRecord::dataFile},
    {"configFile", &DriverRecord::configFile},
    {"helpFile", &DriverRecord::helpFile},
    {"monitor", &DriverRecord::monitor},
    {"defaultDatatype", &DriverRecord::defaultDatatype},
};

// The inverse of SettingsFromJson: every field of both tables, plus the DEVMODE as hexadecimal
// text.
Json SettingsToJson(const PrinterFields& printer) {
    Json json = Json::object();
    for (auto& field : kPrinterTexts)
        json[field.key] = ToUtf8(printer.*field.member);
    for (auto& field : kPrinterNumbers)
        json[field.key] = printer.*field.member;
    json["devmode"] = HexFromBytes(printer.devmode);
    return json;
}

// Stops at the first missing or mistyped member, which can leave `printer` partly filled; callers
// clear or discard it on false.
bool SettingsFromJson(const Json& json, PrinterFields& printer) {
    if (!json.is_object())
        return false;
    for (auto& field : kPrinterTexts)
        if (!Text(json, field.key, printer.*field.member))
            return false;
    for (auto& field : kPrinterNumbers)
        if (!Number(json, field.key, printer.*field.member))
            return false;
    // Besides a valid hex DEVMODE, the printer's name must be non-empty, and a non-empty DEVMODE
    // must pass IsDevmodeBlock.
    auto devmode = json.find("devmode");
    return devmode != json.end() && devmode->is_string() &&
           BytesFromHex(devmode->get<std::string>(), printer.devmode) && !printer.name.empty() &&
           (printer.devmode.empty() || IsDevmodeBlock(printer.devmode));
}

// Every settings member is a plain value with no nested shape, hence the null shape pointers.
std::vector<machine::JsonMember> SettingsMembers() {
    std::vector<machine::JsonMember> members = {{"devmode", nullptr}};
    for (auto& field : kPrinterTexts)
        members.push_back({field.key, nullptr});
    for (auto& field : kPrinterNumbers)
        members.push_back({field.key, nullptr});
    return members;
}

// The shapes of a printer's snapshot, whose values are handed over as they are read, and of
// a change.
struct PrinterShapes {
    machine::JsonShape settings = machine::JsonShape::Object(SettingsMembers());
    machine::JsonShape data = machine::JsonShape::Array(&NamedValueShape());
    // The lambda reads `settings` and `data` through `this`, which works only because both are
    // declared, and so constructed, before `printer`.
    machine::JsonShape printer = machine::JsonShape::Object([this] {
        std::vector<machine::JsonMember> members = settings.members;
        members.push_back({"data", &data});
        return members;
    }());
    machine::JsonShape snapshot =
        machine::JsonShape::Object({{"format", nullptr}, {"printer", &printer}});
    // One shape covers all three ops: the named value's members for "set" and "delete", and
    // "settings" for a settings change.
    machine::JsonShape change = machine::JsonShape::Object([this] {
        std::vector<machine::JsonMember> members = NamedValueMembers();
        members.push_back({"op", nullptr});
        members.push_back({"settings", &settings});
        return members;
    }());
};

// Built once, on first use, and shared by every read.
const PrinterShapes& Shapes() {
    static const PrinterShapes shapes;
    return shapes;
}

// The deepest nesting of a snapshot (the snapshot, the printer, its data, a value), and of a
// change (the change, its settings) with levels to spare for members that are skipped.
constexpr size_t kMostSnapshotNesting = 4;
// Bounds how deeply ParseChangeText follows nested JSON before it gives up on a change text.
constexpr size_t kMostChangeNesting = 4;

// Adds a printer's values to its data as they are read, counted against the store's bound.
class ValueTaker final : public machine::JsonTaker {
public:
    ValueTaker(ValueList& data, ValueBudget& budget) : data_(data), budget_(budget) {}
    bool Begin(const machine::JsonShape&) override { return true; }
    // Returning false stops the read; NamedValueFromJson refuses a malformed value or one that
    // would pass the budget's bound.
    bool Take(const machine::JsonShape&, Json& item) override {
        NamedValue value;
        if (!NamedValueFromJson(item, value, &budget_))
            return false;
        data_.Set(value.name, value.type, std::move(value.data));
        return true;
    }

private:
    ValueList& data_;
    ValueBudget& budget_;
};

// The DEVMODE's bytes are charged to the same budget as the values, so the two together stay under
// the store's bound.
bool PrinterFromSnapshot(const Json& json, PrinterRecord& printer, ValueBudget& budget) {
    auto format = json.find("format");
    auto fields = json.find("printer");
    if (format == json.end() || *format != kFormat || fields == json.end() ||
        !SettingsFromJson(*fields, printer) || !budget.Take(printer.devmode.size()))
        return false;
    // The result depends on how HandsOverAll judges the "data" member, whose values ValueTaker has
    // already taken.
    return machine::HandsOverAll(*fields, "data");
}

bool ChangeFromText(std::string_view text, PrinterChange& change) {
    // Parsed against the change shape with the nesting bound; unknown members are skipped.
    auto json = machine::ParseChangeText(text, Shapes().change, kMostChangeNesting);
    std::string op;
    if (!json.is_object() || !json.contains("op") || !json["op"].is_string())
        return false;
    op = json["op"].get<std::string>();
    if (op == "set") {
        change.kind = PrinterChange::kSetValue;
        // A "set" change carries the named value's members at the top level of the change object.
        return NamedValueFromJson(json, change.value);
    }
    if (op == "delete") {
        change.kind = PrinterChange::kDeleteValue;
        return Text(json, "name", change.value.name);
    }
    // The kind is set before the op is checked, but only op "settings" with valid settings returns
    // true; any other op fails.
    change.kind = PrinterChange::kSettings;
    return op == "settings" && json.contains("settings") &&
           SettingsFromJson(json["settings"], change.settings);
}

} // namespace

// Each failure below clears the record again, so a refused snapshot never leaves a partly loaded
// printer behind.
std::string PrinterContent::Load(std::string_view snapshot) {
    Clear();
    ValueBudget budget;
    ValueTaker taker(record.data, budget);
    Json json;
    size_t byte = 0;
    machine::JsonRead read = machine::ReadShapedJson(snapshot, Shapes().snapshot,
                                                     kMostSnapshotNesting, json, &taker, byte);
    // A non-empty text describes a syntax or nesting fault found at `byte`, and is returned to the
    // caller as the reason.
    if (std::string wrong = machine::JsonReadText(read, byte, kMostSnapshotNesting);
        !wrong.empty()) {
        Clear();
        return wrong;
    }
    // kStopped means ValueTaker refused a value; budget.exceeded tells whether that refusal came
    // from the size bound.
    if (read == machine::JsonRead::kStopped || !PrinterFromSnapshot(json, record, budget)) {
        Clear();
        return budget.exceeded ? TooManyValuesText() : "is not a printer's snapshot";
    }
    // The name inside must map back to this file, so a snapshot copied under another printer's
    // file name is refused.
    if (StateFileName(record.name) + ".json" != fileName_) {
        std::string name = ToUtf8(record.name);
        Clear();
        return "names the printer \"" + name + "\", whose file is another";
    }
    // The bytes held are the bound minus what is left: with 100 bytes used, bytes_ is 100.
    bytes_ = kMostStoreBytes - budget.left;
    return "";
}

void PrinterContent::Clear() {
    record = PrinterRecord{};
    bytes_ = 0;
}

// A change text that fails to parse leaves the record and its byte count untouched.
bool PrinterContent::Apply(std::string_view text) {
    PrinterChange change;
    if (!ChangeFromText(text, change))
        return false;
    Make(std::move(change));
    return true;
}

std::string PrinterContent::Snapshot() const {
    return PrinterSnapshotText(record);
}

void PrinterContent::Make(PrinterChange change) {
    // Counted before the change is made, because DroppedBytes reads the old value: replacing a
    // 40-byte value with a 100-byte one adds 60.
    bytes_ = bytes_ - DroppedBytes(change) + AddedBytes(change);
    if (change.kind == PrinterChange::kSetValue)
        record.data.Set(change.value.name, change.value.type, std::move(change.value.data));
    else if (change.kind == PrinterChange::kDeleteValue)
        record.data.Erase(change.value.name);
    else
        static_cast<PrinterFields&>(record) = std::move(change.settings);
}

// A settings change drops only the old DEVMODE's bytes; a value change drops the old value's
// bytes, or 0 when none exists.
uint64_t PrinterContent::DroppedBytes(const PrinterChange& change) const {
    if (change.kind == PrinterChange::kSettings)
        return record.devmode.size();
    const NamedValue* value = record.data.Find(change.value.name);
    return value ? ValueBytes(*value) : 0;
}

uint64_t PrinterContent::AddedBytes(const PrinterChange& change) {
    if (change.kind == PrinterChange::kSettings)
        return change.settings.devmode.size();
    // Deleting a value adds nothing.
    return change.kind == PrinterChange::kSetValue ? ValueBytes(change.value) : 0;
}

std::string PrinterSnapshotText(const PrinterRecord& printer) {
    Json json = SettingsToJson(printer);
    json["data"] = ValuesToJson(printer.data);
    // Snapshots are indented by one space per level.
    return Json{{"format", kFormat}, {"printer", std::move(json)}}.dump(1);
}

std::string PrinterChangeText(const PrinterChange& change) {
    // ordered_json keeps members in insertion order, so "op" comes first, and dump() without an
    // indent writes the whole change on one line.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (change.kind == PrinterChange::kSetValue) {
        json["op"] = "set";
        PutNamedValue(json, change.value);
    } else if (change.kind == PrinterChange::kDeleteValue) {
        json["op"] = "delete";
        json["name"] = ToUtf8(change.value.name);
    } else {
        json["op"] = "settings";
        json["settings"] = SettingsToJson(change.settings);
    }
    return json.dump();
}

const machine::JsonShape& DriverShape() {
    // The dependent files' array has no item shape; DriverFromJson checks each entry is text.
    static const machine::JsonShape files = machine::JsonShape::Array();
    static const machine::JsonShape shape = machine::JsonShape::Object([] {
        std::vector<machine::JsonMember> members = {{"version", nullptr},
                                                    {"dependentFiles", &files}};
        for (auto& field : kDriverTexts)
            members.push_back({field.key, nullptr});
        return members;
    }());
    return shape;
}

const machine::JsonShape& FormShape() {
    static const machine::JsonShape shape = machine::JsonShape::Object({{"name", nullptr},
                                                                        {"width", nullptr},
                                                                        {"length", nullptr},
                                                                        {"left", nullptr},
                                                                        {"top", nullptr},
                                                                        {"right", nullptr},
                                                                        {"bottom", nullptr}});
    return shape;
}

Json DriverToJson(const DriverRecord& driver) {
    Json json = Json::object();
    for (auto& field : kDriverTexts)
        json[field.key] = ToUtf8(driver.*field.member);
    json["version"] = driver.version;
    Json files = Json::array();
    for (auto& file : driver.dependentFiles)
        files.push_back(ToUtf8(file));
    json["dependentFiles"] = files;
    return json;
}

// Dependent files are appended, so `driver` must start with an empty list for the record to match
// the file.
bool DriverFromJson(const Json& json, DriverRecord& driver) {
    if (!json.is_object())
        return false;
    for (auto& field : kDriverTexts)
        if (!Text(json, field.key, driver.*field.member))
            return false;
    auto files = json.find("dependentFiles");
    if (!Number(json, "version", driver.version) || files == json.end() || !files->is_array())
        return false;
    for (auto& file : *files) {
        if (!file.is_string())
            return false;
        driver.dependentFiles.push_back(ToUtf16(file.get<std::string>()));
    }
    return true;
}

Json FormToJson(const FormRecord& form) {
    return {{"name", ToUtf8(form.name)},
            {"width", form.size.cx},
            {"length", form.size.cy},
            {"left", form.imageableArea.left},
            {"top", form.imageableArea.top},
            {"right", form.imageableArea.right},
            {"bottom", form.imageableArea.bottom}};
}

// Every member must be an integer of its type; the first failure stops the read.
bool FormFromJson(const Json& json, FormRecord& form) {
    return json.is_object() && Text(json, "name", form.name) &&
           SignedNumber(json, "width", form.size.cx) &&
           SignedNumber(json, "length", form.size.cy) &&
           SignedNumber(json, "left", form.imageableArea.left) &&
           SignedNumber(json, "top", form.imageableArea.top) &&
           SignedNumber(json, "right", form.imageableArea.right) &&
           SignedNumber(json, "bottom", form.imageableArea.bottom);
}

} // namespace qd::spooler
