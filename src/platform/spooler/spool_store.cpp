// The spooler's persisted state and its cache.
#include "spool_records.h"

#include <qd/platform.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <memory>

namespace qd::spooler {
namespace {

constexpr int kFormat = 1;

std::string SpoolFolder() {
    return StateRoot() + "/spool";
}
std::string PrintersFolder() {
    return SpoolFolder() + "/printers";
}
std::string PrinterFile(std::u16string_view name) {
    return PrintersFolder() + "/" + StateFileName(name) + ".json";
}
std::string DriversFile() {
    return SpoolFolder() + "/drivers.json";
}
std::string FormsFile() {
    return SpoolFolder() + "/forms.json";
}

struct Cache {
    std::map<std::string, PrinterRecord> printers; // by file name: one per printer name
    std::vector<std::string> unreadable;           // printer files that could not be read
    std::vector<DriverRecord> drivers;
    DWORD driversError = ERROR_SUCCESS;
    std::vector<FormRecord> forms;
    DWORD formsError = ERROR_SUCCESS;
};

// Reads a list file ({"format": 1, "items": [...]}); ERROR_BADDB when it cannot be read.
template <typename Record, typename FromJson>
DWORD ReadList(const std::string& path, std::vector<Record>& records, FromJson fromJson) {
    std::string bytes;
    DWORD read = ReadStateFile(path, bytes);
    if (read == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (read != ERROR_SUCCESS || json.is_discarded() || json.value("format", 0) != kFormat ||
        !json.contains("items") || !json["items"].is_array())
        return ERROR_BADDB;
    for (auto& item : json["items"]) {
        Record record;
        if (!fromJson(item, record))
            return ERROR_BADDB;
        records.push_back(std::move(record));
    }
    return ERROR_SUCCESS;
}

template <typename Record, typename ToJson>
DWORD WriteList(const std::string& path, const std::vector<Record>& records, ToJson toJson) {
    nlohmann::json items = nlohmann::json::array();
    for (auto& record : records)
        items.push_back(toJson(record));
    return ReplaceStateFile(path, nlohmann::json{{"format", kFormat}, {"items", items}}.dump(1));
}

void LoadPrinters(Cache& cache) {
    DIR* dir = opendir(PrintersFolder().c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        std::string file = entry->d_name;
        if (file.size() < 6 || file.substr(file.size() - 5) != ".json")
            continue;
        std::string bytes;
        PrinterRecord printer;
        auto json = ReadStateFile(PrintersFolder() + "/" + file, bytes) == ERROR_SUCCESS
                        ? nlohmann::json::parse(bytes, nullptr, false)
                        : nlohmann::json();
        if (json.value("format", 0) == kFormat && json.contains("printer") &&
            PrinterFromJson(json["printer"], printer) &&
            StateFileName(printer.name) + ".json" == file)
            cache.printers[file] = std::move(printer);
        else
            cache.unreadable.push_back(file);
    }
    closedir(dir);
}

std::unique_ptr<Cache>& CacheSlot() {
    static auto* slot = [] {
        auto* cache = new std::unique_ptr<Cache>;
        OnProcessReset([cache] {
            std::lock_guard guard(SpoolerLock());
            cache->reset();
        });
        return cache;
    }();
    return *slot;
}

Cache& State() {
    auto& cache = CacheSlot();
    if (!cache) {
        cache = std::make_unique<Cache>();
        LoadPrinters(*cache);
        cache->driversError = ReadList(DriversFile(), cache->drivers, DriverFromJson);
        cache->formsError = ReadList(FormsFile(), cache->forms, FormFromJson);
    }
    return *cache;
}

DWORD WritePrinter(const PrinterRecord& printer) {
    nlohmann::json json = {{"format", kFormat}, {"printer", PrinterToJson(printer)}};
    return ReplaceStateFile(PrinterFile(printer.name), json.dump(1));
}

std::string FileKey(std::u16string_view name) {
    return StateFileName(name) + ".json";
}

} // namespace

std::recursive_mutex& SpoolerLock() {
    static std::recursive_mutex lock;
    return lock;
}

PrinterRecord* FindPrinter(std::u16string_view name) {
    auto& printers = State().printers;
    auto it = printers.find(FileKey(name));
    return it == printers.end() ? nullptr : &it->second;
}

std::vector<const PrinterRecord*> AllPrinters() {
    std::vector<const PrinterRecord*> all;
    for (auto& [file, printer] : State().printers)
        all.push_back(&printer);
    return all;
}

bool IsPrinterNameTaken(std::u16string_view name) {
    auto& unreadable = State().unreadable;
    return FindPrinter(name) ||
           std::find(unreadable.begin(), unreadable.end(), FileKey(name)) != unreadable.end();
}

DWORD UpdatePrinter(std::u16string_view name, const std::function<DWORD(PrinterRecord&)>& change) {
    PrinterRecord* printer = FindPrinter(name);
    if (!printer)
        return ERROR_INVALID_PRINTER_NAME;
    PrinterRecord copy = *printer;
    if (DWORD refused = change(copy))
        return refused;
    if (DWORD written = WritePrinter(copy))
        return written;
    *printer = std::move(copy);
    return ERROR_SUCCESS;
}

DWORD AddPrinterRecord(const PrinterRecord& printer) {
    if (IsPrinterNameTaken(printer.name))
        return ERROR_PRINTER_ALREADY_EXISTS;
    if (DWORD written = WritePrinter(printer))
        return written;
    State().printers[FileKey(printer.name)] = printer;
    return ERROR_SUCCESS;
}

DWORD RemovePrinterRecord(std::u16string_view name) {
    if (!FindPrinter(name))
        return ERROR_INVALID_PRINTER_NAME;
    if (DWORD removed = RemoveStateFile(PrinterFile(name)))
        return removed;
    State().printers.erase(FileKey(name));
    return ERROR_SUCCESS;
}

const DriverRecord* FindDriver(std::u16string_view name, std::u16string_view environment) {
    for (auto& driver : State().drivers)
        if (EqualNoCase(driver.name, name) && EqualNoCase(driver.environment, environment))
            return &driver;
    return nullptr;
}

DWORD PutDriver(const DriverRecord& driver) {
    Cache& state = State();
    if (state.driversError)
        return state.driversError;
    std::vector<DriverRecord> drivers = state.drivers;
    auto same = [&](const DriverRecord& d) {
        return EqualNoCase(d.name, driver.name) && EqualNoCase(d.environment, driver.environment);
    };
    auto it = std::find_if(drivers.begin(), drivers.end(), same);
    if (it != drivers.end())
        *it = driver;
    else
        drivers.push_back(driver);
    if (DWORD written = WriteList(DriversFile(), drivers, DriverToJson))
        return written;
    state.drivers = std::move(drivers);
    return ERROR_SUCCESS;
}

const std::vector<FormRecord>& UserForms() {
    return State().forms;
}

DWORD AddUserForm(const FormRecord& form) {
    Cache& state = State();
    if (state.formsError)
        return state.formsError;
    std::vector<FormRecord> forms = state.forms;
    forms.push_back(form);
    if (DWORD written = WriteList(FormsFile(), forms, FormToJson))
        return written;
    state.forms = std::move(forms);
    return ERROR_SUCCESS;
}

} // namespace qd::spooler
