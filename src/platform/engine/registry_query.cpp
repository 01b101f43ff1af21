// The registry query of kernel-mode drivers, on the machine hive: each table entry names one
// value of the key and receives it through its routine.
#include <machine/registry_hive_file.h>
#include <qd/platform.h>
#include <wdm.h>

namespace {

constexpr char16_t kMachinePrefix[] = u"\\Registry\\Machine";
constexpr ULONG kServedFlags = RTL_QUERY_REGISTRY_REQUIRED | RTL_QUERY_REGISTRY_NOEXPAND;

// The key path below the machine hive's root; false for a path outside the machine hive.
bool MachineKeyPath(std::u16string_view path, std::u16string_view& keyPath) {
    // \Registry\Machine\Software\X gives \Software\X, and the bare prefix gives the hive root;
    // \Registry\MachineX is refused because the next character must be a backslash.
    std::u16string_view prefix = kMachinePrefix;
    if (path.size() < prefix.size() || !qd::EqualNoCase(path.substr(0, prefix.size()), prefix))
        return false;
    keyPath = path.substr(prefix.size());
    return keyPath.empty() || keyPath[0] == u'\\';
}

bool IsEnd(const RTL_QUERY_REGISTRY_TABLE& entry) {
    return !entry.QueryRoutine && !entry.Name;
}

bool IsServed(const RTL_QUERY_REGISTRY_TABLE& entry) {
    // An entry is served only if it has both a routine and a name and carries no flags beyond
    // REQUIRED and NOEXPAND; any other flag makes the whole query unsupported.
    return entry.QueryRoutine && entry.Name && (entry.Flags & ~kServedFlags) == 0;
}

NTSTATUS QueryEntry(std::u16string_view keyPath, const RTL_QUERY_REGISTRY_TABLE& entry,
                    PVOID context) {
    qd::NamedValue value;
    LONG read = qd::machine::ReadMachineHiveValue(keyPath, entry.Name, value);
    if (read == ERROR_PATH_NOT_FOUND)
        return STATUS_OBJECT_NAME_NOT_FOUND;
    if (read == ERROR_BADDB)
        return STATUS_REGISTRY_CORRUPT;
    if (read == ERROR_TIMEOUT)
        return STATUS_IO_TIMEOUT;
    // For a missing value, REQUIRED fails, a REG_NONE default skips the entry without calling its
    // routine, and any other default is handed to the routine as if it had been read.
    if (read == ERROR_FILE_NOT_FOUND) {
        if (entry.Flags & RTL_QUERY_REGISTRY_REQUIRED)
            return STATUS_OBJECT_NAME_NOT_FOUND;
        if (entry.DefaultType == REG_NONE)
            return STATUS_SUCCESS;
        return entry.QueryRoutine(entry.Name, entry.DefaultType, entry.DefaultData,
                                  entry.DefaultLength, context, entry.EntryContext);
    }
    // The routine receives the value's own type and bytes.
    return entry.QueryRoutine(entry.Name, value.type, value.data.data(),
                              static_cast<ULONG>(value.data.size()), context, entry.EntryContext);
}

} // namespace

extern "C" {

NTSTATUS APIENTRY RtlQueryRegistryValues(ULONG RelativeTo, PCWSTR Path,
                                         PRTL_QUERY_REGISTRY_TABLE QueryTable, PVOID Context,
                                         PVOID) {
    if (!Path || !QueryTable)
        return STATUS_INVALID_PARAMETER;
    std::u16string_view keyPath;
    // Only absolute paths under the machine hive are served.
    if (RelativeTo != RTL_REGISTRY_ABSOLUTE || !MachineKeyPath(Path, keyPath))
        return STATUS_NOT_SUPPORTED;
    // Every entry is checked before any routine runs, so a table that cannot be served fails
    // without side effects.
    for (PRTL_QUERY_REGISTRY_TABLE entry = QueryTable; !IsEnd(*entry); ++entry)
        if (!IsServed(*entry))
            return STATUS_NOT_SUPPORTED;
    // Entries are queried in table order, and the first failing status is returned after the
    // earlier routines have already been called.
    for (PRTL_QUERY_REGISTRY_TABLE entry = QueryTable; !IsEnd(*entry); ++entry)
        if (NTSTATUS status = QueryEntry(keyPath, *entry, Context); !NT_SUCCESS(status))
            return status;
    return STATUS_SUCCESS;
}

} // extern "C"
