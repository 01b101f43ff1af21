// The JSON forms of printers, drivers and forms: texts as UTF-8, numbers as numbers, the
// DEVMODE and printer data byte for byte in hexadecimal.
#include "spool_records.h"

#include "devmodes.h"

#include <qd/platform.h>

namespace qd::spooler {
namespace {

using Json = nlohmann::json;

// Reads a text member; false when it is missing or not text.
bool Text(const Json& json, const char* key, std::u16string& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return false;
    out = ToUtf16(it->get<std::string>());
    return true;
}

bool Number(const Json& json, const char* key, DWORD& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_unsigned())
        return false;
    out = it->get<DWORD>();
    return true;
}

bool SignedNumber(const Json& json, const char* key, LONG& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer())
        return false;
    out = it->get<LONG>();
    return true;
}

struct TextField {
    const char* key;
    std::u16string PrinterRecord::*member;
};

constexpr TextField kPrinterTexts[] = {
    {"name", &PrinterRecord::name},
    {"share", &PrinterRecord::shareName},
    {"port", &PrinterRecord::port},
    {"driver", &PrinterRecord::driver},
    {"comment", &PrinterRecord::comment},
    {"location", &PrinterRecord::location},
    {"separatorFile", &PrinterRecord::separatorFile},
    {"printProcessor", &PrinterRecord::printProcessor},
    {"datatype", &PrinterRecord::datatype},
    {"parameters", &PrinterRecord::parameters},
};

struct NumberField {
    const char* key;
    DWORD PrinterRecord::*member;
};

constexpr NumberField kPrinterNumbers[] = {
    {"attributes", &PrinterRecord::attributes},
    {"priority", &PrinterRecord::priority},
    {"defaultPriority", &PrinterRecord::defaultPriority},
    {"startTime", &PrinterRecord::startTime},
    {"untilTime", &PrinterRecord::untilTime},
    {"status", &PrinterRecord::status},
};

struct DriverText {
    const char* key;
    std::u16string DriverRecord::*member;
};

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

} // namespace

Json PrinterToJson(const PrinterRecord& printer) {
    Json json = Json::object();
    for (auto& field : kPrinterTexts)
        json[field.key] = ToUtf8(printer.*field.member);
    for (auto& field : kPrinterNumbers)
        json[field.key] = printer.*field.member;
    json["devmode"] = HexFromBytes(printer.devmode);
    json["data"] = ValuesToJson(printer.data);
    return json;
}

bool PrinterFromJson(const Json& json, PrinterRecord& printer) {
    if (!json.is_object())
        return false;
    for (auto& field : kPrinterTexts)
        if (!Text(json, field.key, printer.*field.member))
            return false;
    for (auto& field : kPrinterNumbers)
        if (!Number(json, field.key, printer.*field.member))
            return false;
    auto devmode = json.find("devmode");
    auto data = json.find("data");
    return devmode != json.end() && devmode->is_string() &&
           BytesFromHex(devmode->get<std::string>(), printer.devmode) && data != json.end() &&
           ValuesFromJson(*data, printer.data) && !printer.name.empty() &&
           (printer.devmode.empty() || IsDevmodeBlock(printer.devmode));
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
