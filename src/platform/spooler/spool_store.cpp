// The spooler's persisted state: printers kept current with the other processes, drivers
// and forms.
#include "shared_list_file.h"
#include "spool_records.h"

#include <qd/journaled_store.h>
#include <qd/platform.h>

#include <dirent.h>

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
std::string DriversFile() {
    return SpoolFolder() + "/drivers.json";
}
std::string FormsFile() {
    return SpoolFolder() + "/forms.json";
}

// `content` is declared before `store` because the store is constructed with a reference to it.
struct StoredPrinter {
    explicit StoredPrinter(const std::string& file)
        : content(file), store(PrintersFolder() + "/" + file, content) {}
    PrinterContent content;
    JournaledStore store;
};

// Printers are keyed by file name, so two names that StateFileName folds to one file share a
// single store.
struct Cache {
    std::map<std::string, std::unique_ptr<StoredPrinter>> printers; // by file: one per name
    SharedList<DriverRecord> drivers{DriversFile(), DriverShape(), DriverFromJson};
    SharedList<FormRecord> forms{FormsFile(), FormShape(), FormFromJson};
};

// Makes a store on first use, even for a name with no printer, so a lookup of an unknown name
// leaves an entry here.
StoredPrinter& PrinterStore(Cache& cache, const std::string& file) {
    auto& slot = cache.printers[file];
    if (!slot)
        slot = std::make_unique<StoredPrinter>(file);
    return *slot;
}

// The printers' stores in the folder: each snapshot, and each journal (whose snapshot may be
// missing), once.
std::vector<std::string> PrinterFiles() {
    std::vector<std::string> files;
    DIR* dir = opendir(PrintersFolder().c_str());
    if (!dir)
        return files;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        for (std::string_view end : {".json", ".journal"})
            if (name.size() > end.size() && name.ends_with(end))
                files.push_back(std::string(name.substr(0, name.size() - end.size())) + ".json");
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::unique_ptr<Cache>& CacheSlot() {
    // The slot is never freed; on process reset its cache is dropped under SpoolerLock, and the
    // next State call builds a fresh one that reads the files again.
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
    if (!cache)
        cache = std::make_unique<Cache>();
    return *cache;
}

std::string FileKey(std::u16string_view name) {
    return StateFileName(name) + ".json";
}

// The store of a printer, brought up to date: ERROR_SUCCESS, also when there is no printer
// of the name, or the error of a printer whose files cannot be read.
DWORD ReadPrinterStore(std::u16string_view name, StoredPrinter*& printer) {
    printer = &PrinterStore(State(), FileKey(name));
    // Reads the store even when no printer of the name exists; the caller checks present().
    return printer->store.Read();
}

// Plans and writes a change of a present printer; ERROR_INVALID_PRINTER_NAME when there is
// none.
DWORD ChangePrinter(std::u16string_view name,
                    const std::function<DWORD(const PrinterRecord&, PrinterChange&)>& plan) {
    StoredPrinter& printer = PrinterStore(State(), FileKey(name));
    PrinterChange change;
    return printer.store.Change([&](StoreChange& planned) -> DWORD {
        // Presence is checked inside the plan, against the store as Change gives it, so a printer
        // removed by another process is refused.
        if (!printer.store.present())
            return ERROR_INVALID_PRINTER_NAME;
        if (DWORD refused = plan(printer.content.record, change))
            return refused;
        planned.text = PrinterChangeText(change);
        planned.addedBytes = PrinterContent::AddedBytes(change);
        planned.droppedBytes = printer.content.DroppedBytes(change);
        // Captures `change` and `printer` by reference, so the store must call apply before
        // ChangePrinter returns.
        planned.apply = [&] { printer.content.Make(std::move(change)); };
        // Value changes also give the folded value name with hashes before and after; settings
        // changes leave these unset.
        if (change.kind != PrinterChange::kSettings) {
            planned.value = FoldedName(change.value.name);
            planned.before = ValueHash(printer.content.record.data.Find(change.value.name));
            planned.after =
                ValueHash(change.kind == PrinterChange::kSetValue ? &change.value : nullptr);
        }
        return ERROR_SUCCESS;
    });
}

} // namespace

std::recursive_mutex& SpoolerLock() {
    static std::recursive_mutex lock;
    return lock;
}

DWORD LookUpPrinter(std::u16string_view name, PrinterRecord*& printer) {
    StoredPrinter* stored = nullptr;
    // Stays null on every error and when the printer is absent.
    printer = nullptr;
    if (DWORD read = ReadPrinterStore(name, stored))
        return read;
    if (!stored->store.present())
        return ERROR_INVALID_PRINTER_NAME;
    printer = &stored->content.record;
    return ERROR_SUCCESS;
}

PrinterRecord* FindPrinter(std::u16string_view name) {
    PrinterRecord* printer = nullptr;
    // The error is dropped: both an unknown and an unreadable printer give null.
    LookUpPrinter(name, printer);
    return printer;
}

std::vector<const PrinterRecord*> AllPrinters() {
    Cache& cache = State();
    std::vector<const PrinterRecord*> all;
    for (const std::string& file : PrinterFiles()) {
        StoredPrinter& printer = PrinterStore(cache, file);
        // A printer whose files cannot be read is left out of the list silently.
        if (printer.store.Read() == ERROR_SUCCESS && printer.store.present())
            all.push_back(&printer.content.record);
    }
    return all;
}

DWORD UpdatePrinter(std::u16string_view name, const std::function<DWORD(PrinterFields&)>& change) {
    return ChangePrinter(name, [&](const PrinterRecord& printer, PrinterChange& planned) {
        planned.kind = PrinterChange::kSettings;
        // The new settings start as a copy of the current ones, so the callback changes only the
        // fields it sets.
        planned.settings = printer;
        return change(planned.settings);
    });
}

DWORD SetPrinterValue(std::u16string_view name, NamedValue value) {
    return ChangePrinter(name, [&](const PrinterRecord&, PrinterChange& planned) -> DWORD {
        // The kind stays at its default, kSetValue.
        planned.value = std::move(value);
        return ERROR_SUCCESS;
    });
}

DWORD DeletePrinterValue(std::u16string_view name, std::u16string_view valueName) {
    return ChangePrinter(name, [&](const PrinterRecord& printer, PrinterChange& planned) -> DWORD {
        // Deleting a missing value is refused with ERROR_FILE_NOT_FOUND, and nothing is written.
        if (!printer.data.Find(valueName))
            return ERROR_FILE_NOT_FOUND;
        planned.kind = PrinterChange::kDeleteValue;
        planned.value.name = valueName;
        return ERROR_SUCCESS;
    });
}

DWORD FlushPrinter(std::u16string_view name) {
    auto& printers = State().printers;
    auto it = printers.find(FileKey(name));
    // Only a printer this process holds a store for is flushed; any other name succeeds with
    // nothing to do.
    return it == printers.end() ? ERROR_SUCCESS : it->second->store.Flush();
}

DWORD AddPrinterRecord(const PrinterRecord& printer) {
    DWORD started =
        PrinterStore(State(), FileKey(printer.name)).store.Start(PrinterSnapshotText(printer));
    // Maps the store's error codes to printer ones.
    return started == ERROR_ALREADY_EXISTS ? ERROR_PRINTER_ALREADY_EXISTS : started;
}

DWORD RemovePrinterRecord(std::u16string_view name) {
    DWORD removed = PrinterStore(State(), FileKey(name)).store.Remove();
    return removed == ERROR_FILE_NOT_FOUND ? ERROR_INVALID_PRINTER_NAME : removed;
}

const DriverRecord* FindDriver(std::u16string_view name, std::u16string_view environment,
                               DWORD& error) {
    auto& drivers = State().drivers;
    // The list is read first so the search sees other processes' changes.
    error = drivers.file.Read();
    if (error != ERROR_SUCCESS)
        return nullptr;
    for (auto& driver : drivers.records)
        if (EqualNoCase(driver.name, name) && EqualNoCase(driver.environment, environment))
            return &driver;
    error = ERROR_UNKNOWN_PRINTER_DRIVER;
    return nullptr;
}

DWORD PutDriver(const DriverRecord& driver, const std::function<DWORD()>& install) {
    auto& drivers = State().drivers;
    std::vector<DriverRecord> changed;
    return drivers.file.Change(
        [&](nlohmann::json& items) -> DWORD {
            // The install step runs before the list is written; if it refuses, the file is left as
            // it was.
            if (DWORD refused = install())
                return refused;
            // Works on a copy, so the records change only at commit; a driver matching both name
            // and environment is replaced, any other is appended.
            changed = drivers.records;
            auto same = [&](const DriverRecord& d) {
                return EqualNoCase(d.name, driver.name) &&
                       EqualNoCase(d.environment, driver.environment);
            };
            auto it = std::find_if(changed.begin(), changed.end(), same);
            if (it != changed.end())
                *it = driver;
            else
                changed.push_back(driver);
            for (auto& record : changed)
                items.push_back(DriverToJson(record));
            return ERROR_SUCCESS;
        },
        [&] { drivers.records = std::move(changed); });
}

const std::vector<FormRecord>& UserForms() {
    auto& forms = State().forms;
    forms.file.Read();
    return forms.records;
}

DWORD AddUserForm(const FormRecord& form) {
    auto& forms = State().forms;
    return forms.file.Change(
        [&](nlohmann::json& items) -> DWORD {
            // The whole list is rewritten from the current records with the new form appended at
            // the end.
            for (auto& record : forms.records) {
                if (EqualNoCase(record.name, form.name))
                    return ERROR_FILE_EXISTS; // added by another process since the caller looked
                items.push_back(FormToJson(record));
            }
            items.push_back(FormToJson(form));
            return ERROR_SUCCESS;
        },
        [&] { forms.records.push_back(form); });
}

} // namespace qd::spooler
