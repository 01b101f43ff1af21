// Print processors: the built-in "winprint" and the processors installed with
// AddPrintProcessorW, whose library, in the print processor folder of its environment, tells
// the datatypes it takes (its EnumPrintProcessorDatatypesW). DeletePrintProcessorW takes one
// out again while no printer names it; its file stays for the caller to remove.
// GetPrintProcessorDirectoryW answers the folder, EnumPrintProcessorsW the processors.
#include "print_processors.h"
#include "shared_list_file.h"

#include "info_packer.h"
#include "spool_folders.h"
#include "spool_store.h"

#include <qd/persistence.h>
#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <qd/win32_result.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <functional>

using qd::Fail;

namespace qd::spooler {
namespace {

using Json = nlohmann::json;

// The datatypes the built-in processor takes. TakesDatatype compares them without regard to case,
// so "raw" matches "RAW".
constexpr const char16_t* kWinprintDatatypes[] = {
    u"RAW",          u"RAW [FF appended]", u"RAW [FF auto]", u"NT EMF 1.003",
    u"NT EMF 1.006", u"NT EMF 1.007",      u"NT EMF 1.008",  u"TEXT",
};

// One installed processor as the list file keeps it. Its datatypes are asked of the library once,
// at install, and are not asked again afterwards.
struct ProcessorRecord {
    std::u16string name;
    std::u16string environment;
    std::u16string file; // in the print processor folder of the environment
    std::vector<std::u16string> datatypes;
};

// The one list file that every process reads and changes through SharedList, under the state root.
std::string ProcessorsFile() {
    return StateRoot() + "/spool/printprocessors.json";
}

// Writes the four keys that FromJson requires back, so a record that is written reads back as the
// same record.
Json ToJson(const ProcessorRecord& record) {
    Json datatypes = Json::array();
    for (auto& datatype : record.datatypes)
        datatypes.push_back(ToUtf8(datatype));
    return {{"name", ToUtf8(record.name)},
            {"environment", ToUtf8(record.environment)},
            {"file", ToUtf8(record.file)},
            {"datatypes", datatypes}};
}

// False when a key is missing or is not a string, or when datatypes is not an array or holds a
// non-string. The record may then already hold some fields and datatypes.
bool FromJson(const Json& json, ProcessorRecord& record) {
    for (const char* key : {"name", "environment", "file"})
        if (!json.contains(key) || !json[key].is_string())
            return false;
    if (!json.contains("datatypes") || !json["datatypes"].is_array())
        return false;
    record.name = ToUtf16(json["name"].get<std::string>());
    record.environment = ToUtf16(json["environment"].get<std::string>());
    record.file = ToUtf16(json["file"].get<std::string>());
    for (auto& datatype : json["datatypes"]) {
        if (!datatype.is_string())
            return false;
        record.datatypes.push_back(ToUtf16(datatype.get<std::string>()));
    }
    return true;
}

// Built once and then shared by every State() the process makes. It is handed to the list together
// with FromJson.
const machine::JsonShape& ItemShape() {
    static const machine::JsonShape datatypes = machine::JsonShape::Array();
    static const machine::JsonShape shape = machine::JsonShape::Object({{"name", nullptr},
                                                                        {"environment", nullptr},
                                                                        {"file", nullptr},
                                                                        {"datatypes", &datatypes}});
    return shape;
}

// The installed processors as the list file holds them.
using Installed = SharedList<ProcessorRecord>;

// The cache lives behind a heap slot that is never freed. A process reset empties the slot under
// SpoolerLock, so the next call builds a new Installed from the file, and nothing from before the
// reset is used again.
Installed& State() {
    static auto* slot = [] {
        auto* cache = new std::unique_ptr<Installed>;
        OnProcessReset([cache] {
            std::lock_guard guard(SpoolerLock());
            cache->reset();
        });
        return cache;
    }();
    if (!*slot)
        *slot = std::make_unique<Installed>(ProcessorsFile(), ItemShape(), FromJson);
    return **slot;
}

// The installed processors brought up to date; null with the last error set when their
// file cannot be read.
const std::vector<ProcessorRecord>* InstalledRecords() {
    Installed& state = State();
    if (DWORD read = state.file.Read())
        return FailWith<const std::vector<ProcessorRecord>*>(read, nullptr);
    return &state.records;
}

// Replaces the installed processors with those `change` makes of them (its error refuses).
DWORD ChangeInstalled(const std::function<DWORD(std::vector<ProcessorRecord>&)>& change) {
    // The change works on a copy of the cached records and puts every record of that copy into
    // items. Only the second callback moves the copy into state.records, so a change that refuses
    // never touches the cache.
    Installed& state = State();
    std::vector<ProcessorRecord> changed;
    return state.file.Change(
        [&](Json& items) -> DWORD {
            changed = state.records;
            if (DWORD refused = change(changed))
                return refused;
            for (auto& record : changed)
                items.push_back(ToJson(record));
            return ERROR_SUCCESS;
        },
        [&] { state.records = std::move(changed); });
}

// Both name and environment are compared without regard to case, and the first match wins, so
// records that differ only in case count as one.
const ProcessorRecord* FindIn(const std::vector<ProcessorRecord>& records, std::u16string_view name,
                              std::u16string_view environment) {
    for (auto& record : records)
        if (EqualNoCase(record.name, name) && EqualNoCase(record.environment, environment))
            return &record;
    return nullptr;
}

// The installed processor of the name, null when there is none or the list cannot be read.
const ProcessorRecord* FindInstalled(std::u16string_view name, std::u16string_view environment) {
    const std::vector<ProcessorRecord>* records = InstalledRecords();
    return records ? FindIn(*records, name, environment) : nullptr;
}

bool IsWinprint(std::u16string_view name) {
    return EqualNoCase(name, kDefaultPrintProcessor);
}

std::u16string Text(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

using EnumDatatypesFunction = BOOL(WINAPI*)(LPWSTR, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);

// The datatypes a processor library names; the error when it cannot be loaded or asked.
DWORD AskDatatypes(const std::u16string& path, const std::u16string& name,
                   std::vector<std::u16string>& datatypes) {
    // The library is freed before this returns. Each datatype is therefore copied into a u16string
    // while the library is still loaded.
    HMODULE library = LoadLibraryW(path.c_str());
    if (!library)
        return GetLastError();
    auto enumerate = reinterpret_cast<EnumDatatypesFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "EnumPrintProcessorDatatypesW")));
    DWORD error = enumerate ? ERROR_SUCCESS : ERROR_PROC_NOT_FOUND;
    std::u16string processor = name;
    DWORD needed = 0, returned = 0;
    // The first call asks only for the size, with no buffer. Any failure other than
    // ERROR_INSUFFICIENT_BUFFER ends the ask.
    if (enumerate && !enumerate(nullptr, processor.data(), 1, nullptr, 0, &needed, &returned) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        error = GetLastError();
    // The buffer holds at least one byte, so data() is never null even when the library reports
    // needing nothing.
    std::vector<BYTE> buffer(std::max<DWORD>(needed, 1));
    if (!error &&
        !enumerate(nullptr, processor.data(), 1, buffer.data(), needed, &needed, &returned))
        error = GetLastError();
    auto* infos = reinterpret_cast<const DATATYPES_INFO_1W*>(buffer.data());
    // Only as many entries are read as fit in the buffer, even when returned counts more. For
    // example, with 8 bytes and returned at 3, entries that do not fit are skipped.
    for (DWORD i = 0; !error && i < returned && (i + 1) * sizeof *infos <= buffer.size(); ++i)
        if (infos[i].pName)
            datatypes.push_back(infos[i].pName);
    FreeLibrary(library);
    return error;
}

// The environment named, local calls only; "" with the last error set.
std::u16string LocalEnvironment(LPWSTR serverName, LPWSTR environment) {
    // Any non-empty server name is refused, so only local calls go on. An empty result means the
    // environment is not known, and the last error says so.
    if (serverName && *serverName)
        return FailWith<std::u16string>(ERROR_INVALID_NAME, u"");
    std::u16string wanted = Environment(environment);
    if (wanted.empty())
        SetLastError(ERROR_INVALID_ENVIRONMENT);
    return wanted;
}

bool InUse(std::u16string_view name, std::u16string_view environment) {
    // Printers name processors of the host environment only, so a processor of any other
    // environment is never in use.
    if (!EqualNoCase(environment, kHostEnvironment))
        return false;
    for (const PrinterRecord* printer : AllPrinters())
        if (EqualNoCase(printer->printProcessor, name))
            return true;
    return false;
}

// The checks run in order. First the list must be readable. Then the name must not be winprint or
// already installed. Then the file must be present in the environment's folder, and its library
// must answer datatypes. Only after all of these is the list changed.
DWORD Install(const std::u16string& environment, const std::u16string& file,
              const std::u16string& name) {
    if (!InstalledRecords())
        return GetLastError();
    if (IsWinprint(name) || FindInstalled(name, environment))
        return ERROR_PRINT_PROCESSOR_ALREADY_INSTALLED;
    ProcessorRecord record{name, environment, file, {}};
    std::u16string path = PrintProcessorFolder(environment) + u"\\" + file;
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_FILE_NOT_FOUND;
    if (DWORD asked = AskDatatypes(path, name, record.datatypes))
        return asked;
    return ChangeInstalled([&](std::vector<ProcessorRecord>& records) -> DWORD {
        // The check is made again on the records read inside the change, because another process
        // may have added the same processor meanwhile.
        if (FindIn(records, name, environment)) // installed by another process meanwhile
            return ERROR_PRINT_PROCESSOR_ALREADY_INSTALLED;
        records.push_back(std::move(record));
        return ERROR_SUCCESS;
    });
}

// Winprint cannot be removed. A processor that some printer of the host environment still names is
// refused with ERROR_CAN_NOT_COMPLETE.
DWORD Remove(const std::u16string& environment, const std::u16string& name) {
    if (!InstalledRecords())
        return GetLastError();
    if (IsWinprint(name))
        return ERROR_ACCESS_DENIED;
    if (!FindInstalled(name, environment))
        return ERROR_UNKNOWN_PRINTPROCESSOR;
    if (InUse(name, environment))
        return ERROR_CAN_NOT_COMPLETE;
    return ChangeInstalled([&](std::vector<ProcessorRecord>& records) -> DWORD {
        size_t removed = std::erase_if(records, [&](const ProcessorRecord& record) {
            return EqualNoCase(record.name, name) && EqualNoCase(record.environment, environment);
        });
        // Nothing is erased when another process already removed the processor after the check
        // above, so the change refuses.
        return removed ? ERROR_SUCCESS : ERROR_UNKNOWN_PRINTPROCESSOR;
    });
}

// Both slash kinds cut the path. For example, "C:\dir/proc.dll" gives "proc.dll", and "C:\dir\"
// gives "", which AddPrintProcessorW refuses.
std::u16string FileNameOf(const std::u16string& path) {
    size_t cut = path.find_last_of(u"\\/");
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

// A change of the installed processors: local, for a named processor, by an administrator;
// the change answers its error.
template <typename Change>
BOOL Administer(LPWSTR serverName, LPWSTR environment, LPWSTR processor, Change change) {
    // The environment, the name and the administrator check all come before SpoolerLock is taken.
    // Only the change itself runs under the lock.
    std::u16string wanted = LocalEnvironment(serverName, environment);
    if (wanted.empty())
        return FALSE;
    std::u16string name = Text(processor);
    if (name.empty())
        return Fail(ERROR_INVALID_PARAMETER);
    if (!qd::IsPrinterAdministrator())
        return Fail(ERROR_ACCESS_DENIED);
    std::lock_guard guard(SpoolerLock());
    DWORD error = change(wanted, name);
    return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

} // namespace

// Only host-environment processors count here, since these are the ones printers can name.
bool IsKnownPrintProcessor(std::u16string_view processor) {
    return IsWinprint(processor) || FindInstalled(processor, kHostEnvironment);
}

bool TakesDatatype(std::u16string_view processor, std::u16string_view datatype) {
    auto matches = [&](std::u16string_view known) { return EqualNoCase(datatype, known); };
    if (IsWinprint(processor))
        return std::any_of(std::begin(kWinprintDatatypes), std::end(kWinprintDatatypes), matches);
    // A processor whose list cannot be read takes no datatype.
    const ProcessorRecord* record = FindInstalled(processor, kHostEnvironment);
    return record && std::any_of(record->datatypes.begin(), record->datatypes.end(), matches);
}

} // namespace qd::spooler

using namespace qd::spooler;

extern "C" {

BOOL WINAPI AddPrintProcessorW(LPWSTR serverName, LPWSTR environment, LPWSTR pathName,
                               LPWSTR printProcessorName) {
    // Only the file name of pathName is kept. Install then looks for that file in the print
    // processor folder of the environment, not at the path that was given.
    std::u16string file = FileNameOf(Text(pathName));
    return Administer(serverName, environment, printProcessorName,
                      [&](const std::u16string& wanted, const std::u16string& name) {
                          return file.empty() ? ERROR_INVALID_PARAMETER
                                              : Install(wanted, file, name);
                      });
}

BOOL WINAPI DeletePrintProcessorW(LPWSTR serverName, LPWSTR environment,
                                  LPWSTR printProcessorName) {
    // Remove already has the change's signature, so it is passed as the change itself.
    return Administer(serverName, environment, printProcessorName, Remove);
}

BOOL WINAPI EnumPrintProcessorsW(LPWSTR serverName, LPWSTR environment, DWORD level, LPBYTE buffer,
                                 DWORD size, LPDWORD needed, LPDWORD returned) {
    std::u16string wanted = LocalEnvironment(serverName, environment);
    if (wanted.empty())
        return FALSE;
    if (level != 1)
        return Fail(ERROR_INVALID_LEVEL);
    if (!needed || !returned)
        return Fail(ERROR_INVALID_PARAMETER);
    *returned = 0;
    std::lock_guard guard(SpoolerLock());
    const std::vector<ProcessorRecord>* records = InstalledRecords();
    if (!records)
        return FALSE;
    // Winprint is listed first for every environment that is known, followed by the installed
    // processors of that environment in list order.
    std::vector<std::u16string> names{kDefaultPrintProcessor};
    for (auto& record : *records)
        if (qd::EqualNoCase(record.environment, wanted))
            names.push_back(record.name);
    // The fixed part holds one PRINTPROCESSOR_INFO_1W per name, and the name texts are packed
    // after it. For example, winprint plus two installed processors needs three fixed entries.
    BOOL packed = PackInfo(buffer, size, needed, names.size() * sizeof(PRINTPROCESSOR_INFO_1W),
                           [&](InfoPacker& packer) {
                               for (size_t i = 0; i < names.size(); ++i)
                                   packer.Fixed(i, PRINTPROCESSOR_INFO_1W{packer.Text(names[i])});
                           });
    // returned stays 0 unless everything was packed, for example when the buffer is too small.
    if (packed)
        *returned = static_cast<DWORD>(names.size());
    return packed;
}

BOOL WINAPI GetPrintProcessorDirectoryW(LPWSTR serverName, LPWSTR environment, DWORD level,
                                        LPBYTE buffer, DWORD size, LPDWORD needed) {
    // Answers the print processor folder of the environment through the shared folder packer.
    return PackEnvironmentFolder(serverName, environment, level, buffer, size, needed,
                                 PrintProcessorFolder);
}

} // extern "C"
