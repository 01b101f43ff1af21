// The spooler's persisted state and its cache.
#include "spool_records.h"

#include <qd/platform.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace qd::spooler {
namespace {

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

struct StoredPrinter {
    PrinterRecord record;
    StateJournal journal;
};

struct Cache {
    std::map<std::string, StoredPrinter> printers; // by file name: one per printer name
    std::vector<std::string> unreadable;           // printer files that could not be read
    bool allPrintersRead = false; // else only the printers looked up by name are read
    std::vector<DriverRecord> drivers;
    DWORD driversError = ERROR_SUCCESS;
    std::vector<FormRecord> forms;
    DWORD formsError = ERROR_SUCCESS;
};

bool IsUnreadable(const Cache& cache, const std::string& file) {
    return std::find(cache.unreadable.begin(), cache.unreadable.end(), file) !=
           cache.unreadable.end();
}

// Reads the printer file of that name into the cache, unless it is there, known to be
// unreadable or missing.
void LoadPrinter(Cache& cache, const std::string& file) {
    if (cache.printers.count(file) || IsUnreadable(cache, file))
        return;
    StoredPrinter printer;
    std::string path = PrintersFolder() + "/" + file;
    if (ReadPrinterFiles(path, printer.record, printer.journal) &&
        StateFileName(printer.record.name) + ".json" == file)
        cache.printers[file] = std::move(printer);
    else if (access(path.c_str(), F_OK) == 0)
        cache.unreadable.push_back(file);
}

// Every printer: a print reads only its own printer's file, a list of printers all files.
void LoadPrinters(Cache& cache) {
    if (std::exchange(cache.allPrintersRead, true))
        return;
    DIR* dir = opendir(PrintersFolder().c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        std::string file = entry->d_name;
        if (file.size() >= 6 && file.substr(file.size() - 5) == ".json")
            LoadPrinter(cache, file);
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
        cache->driversError = ReadDrivers(DriversFile(), cache->drivers);
        cache->formsError = ReadForms(FormsFile(), cache->forms);
    }
    return *cache;
}

std::string FileKey(std::u16string_view name) {
    return StateFileName(name) + ".json";
}

StoredPrinter* FindStored(std::u16string_view name) {
    Cache& cache = State();
    std::string file = FileKey(name);
    LoadPrinter(cache, file);
    auto it = cache.printers.find(file);
    return it == cache.printers.end() ? nullptr : &it->second;
}

// Writes a change of a printer into its journal, then makes it in the cached printer.
DWORD ChangePrinter(std::u16string_view name, PrinterChange change) {
    StoredPrinter* printer = FindStored(name);
    if (!printer)
        return ERROR_INVALID_PRINTER_NAME;
    return CommitStateChange(
        printer->journal, PrinterChangeText(change),
        [&] { ApplyPrinterChange(printer->record, std::move(change)); },
        [&] { return PrinterSnapshotText(printer->record); });
}

} // namespace

std::recursive_mutex& SpoolerLock() {
    static std::recursive_mutex lock;
    return lock;
}

PrinterRecord* FindPrinter(std::u16string_view name) {
    StoredPrinter* printer = FindStored(name);
    return printer ? &printer->record : nullptr;
}

std::vector<const PrinterRecord*> AllPrinters() {
    Cache& cache = State();
    LoadPrinters(cache);
    std::vector<const PrinterRecord*> all;
    for (auto& [file, printer] : cache.printers)
        all.push_back(&printer.record);
    return all;
}

bool IsPrinterNameTaken(std::u16string_view name) {
    return FindPrinter(name) || IsUnreadable(State(), FileKey(name));
}

DWORD UpdatePrinter(std::u16string_view name, const std::function<DWORD(PrinterFields&)>& change) {
    PrinterRecord* printer = FindPrinter(name);
    if (!printer)
        return ERROR_INVALID_PRINTER_NAME;
    PrinterChange settings;
    settings.kind = PrinterChange::kSettings;
    settings.settings = *printer;
    if (DWORD refused = change(settings.settings))
        return refused;
    return ChangePrinter(name, std::move(settings));
}

DWORD SetPrinterValue(std::u16string_view name, NamedValue value) {
    PrinterChange change;
    change.value = std::move(value);
    return ChangePrinter(name, std::move(change));
}

DWORD DeletePrinterValue(std::u16string_view name, std::u16string_view valueName) {
    PrinterRecord* printer = FindPrinter(name);
    if (!printer)
        return ERROR_INVALID_PRINTER_NAME;
    if (!printer->data.Find(valueName))
        return ERROR_FILE_NOT_FOUND;
    PrinterChange change;
    change.kind = PrinterChange::kDeleteValue;
    change.value.name = valueName;
    return ChangePrinter(name, std::move(change));
}

void FlushPrinter(std::u16string_view name) {
    if (StoredPrinter* printer = FindStored(name))
        FlushStateJournal(printer->journal);
}

DWORD AddPrinterRecord(const PrinterRecord& printer) {
    if (IsPrinterNameTaken(printer.name))
        return ERROR_PRINTER_ALREADY_EXISTS;
    StoredPrinter stored{printer, {}};
    if (DWORD written = StartJournaledState(stored.journal, PrinterFile(printer.name),
                                            PrinterSnapshotText(printer)))
        return written;
    State().printers[FileKey(printer.name)] = std::move(stored);
    return ERROR_SUCCESS;
}

DWORD RemovePrinterRecord(std::u16string_view name) {
    StoredPrinter* printer = FindStored(name);
    if (!printer)
        return ERROR_INVALID_PRINTER_NAME;
    if (DWORD removed = RemoveJournaledState(printer->journal))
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
    if (DWORD written = WriteDrivers(DriversFile(), drivers))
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
    if (DWORD written = WriteForms(FormsFile(), forms))
        return written;
    state.forms = std::move(forms);
    return ERROR_SUCCESS;
}

} // namespace qd::spooler
