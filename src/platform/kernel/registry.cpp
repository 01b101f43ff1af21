// The registry calls: HKEY_CURRENT_USER (the hive of the current user of the machine
// settings) and HKEY_LOCAL_MACHINE, keys opened with access rights, and values with
// Windows' answers for sizes, missing values and small buffers.
#include "machine.h"
#include "registry_hives.h"

#include <machine/registry_hive_file.h>

#include <qd/platform.h>

#include <cstring>
#include <map>

using namespace qd::kernel;

namespace {

using qd::machine::kDeepestKey;
using qd::machine::kLongestKeyName;
using qd::machine::kLongestValueName;

// A handle holds the hive file path, the key names from the hive root and the rights granted at
// open. It does not hold a pointer into the hive, so each use walks the hive again and sees keys
// deleted since.
struct OpenKey {
    std::string hive;
    std::vector<std::u16string> path;
    REGSAM access = 0;
};

// The table is cleared on process reset under RegistryLock(), which every access of it also holds.
std::map<uintptr_t, OpenKey>& Handles() {
    static auto* handles = [] {
        auto* table = new std::map<uintptr_t, OpenKey>;
        qd::OnProcessReset([table] {
            std::lock_guard guard(RegistryLock());
            table->clear();
        });
        return table;
    }();
    return *handles;
}

// Handle values start at 0x1004 and step by 4. The counter is not reset with the table, so later
// handles do not take the values of cleared ones.
HKEY AddHandle(OpenKey key) {
    static uintptr_t next = 0x1000;
    std::lock_guard guard(RegistryLock());
    next += 4;
    Handles()[next] = std::move(key);
    return reinterpret_cast<HKEY>(next);
}

// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE resolve to their hive root with full access and need no
// table entry. The user's hive path is looked up again on each call. For other handles, the entry
// is copied out under the lock, so callers work on the copy once it is released.
LONG Resolve(HKEY handle, OpenKey& key) {
    if (handle == HKEY_CURRENT_USER) {
        key = {UserHivePath(qd::CurrentUser()), {}, KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    if (handle == HKEY_LOCAL_MACHINE) {
        key = {qd::machine::MachineHivePath(), {}, KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    std::lock_guard guard(RegistryLock());
    auto it = Handles().find(reinterpret_cast<uintptr_t>(handle));
    if (it == Handles().end())
        return ERROR_INVALID_HANDLE;
    key = it->second;
    return ERROR_SUCCESS;
}

// Generic bits are expanded into key rights, and the bits asked for are kept. GENERIC_READ adds
// KEY_READ, so a later KEY_QUERY_VALUE check passes.
REGSAM Rights(REGSAM desired) {
    if (desired & (GENERIC_ALL | MAXIMUM_ALLOWED))
        desired |= KEY_ALL_ACCESS;
    if (desired & GENERIC_READ)
        desired |= KEY_READ;
    if (desired & GENERIC_WRITE)
        desired |= KEY_WRITE;
    if (desired & GENERIC_EXECUTE)
        desired |= KEY_EXECUTE;
    return desired;
}

// Splits a subkey path at its backslashes; a leading backslash is refused, as on Windows.
LONG SplitPath(LPCWSTR subKey, std::vector<std::u16string>& parts) {
    // A null subkey gives no parts, which names the key itself.
    if (!subKey)
        return ERROR_SUCCESS;
    if (subKey[0] == u'\\')
        return ERROR_BAD_PATHNAME;
    std::u16string part;
    for (LPCWSTR p = subKey;; ++p) {
        // Empty parts are dropped, so two backslashes in a row or a trailing backslash add
        // nothing. For example, A, two backslashes, B and a final backslash give the parts A and
        // B.
        if (*p == u'\\' || *p == 0) {
            // Each part is checked against kLongestKeyName when it ends, before it is kept.
            if (part.size() > kLongestKeyName)
                return ERROR_INVALID_PARAMETER;
            if (!part.empty())
                parts.push_back(part);
            part.clear();
            if (*p == 0)
                return ERROR_SUCCESS;
        } else {
            part += *p;
        }
    }
}

// The open key a handle names, when the handle has the right.
LONG OpenedKey(HKEY handle, REGSAM right, OpenKey& open) {
    // A right of 0 passes for any resolved handle. The open and create calls use that so they can
    // start from a handle with any rights.
    if (LONG resolved = Resolve(handle, open))
        return resolved;
    return (open.access & right) == right ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Runs a reading action on the key a handle names: ERROR_KEY_DELETED when it was deleted
// since, ERROR_ACCESS_DENIED when the handle lacks the right.
LONG ReadKey(HKEY handle, REGSAM right,
             const std::function<LONG(const RegKey& key, const OpenKey& open)>& action) {
    OpenKey open;
    if (LONG opened = OpenedKey(handle, right, open))
        return opened;
    // The path is walked from the root on each call. A key that is no longer there gives
    // ERROR_KEY_DELETED rather than a stale read.
    return ReadHive(open.hive, [&](const RegKey& root) -> LONG {
        const RegKey* key = root.Walk(open.path);
        return key ? action(*key, open) : ERROR_KEY_DELETED;
    });
}

// Plans a change of the key a handle names, as ReadKey runs a reading action; the change
// comes to the plan with the key's path and the time now.
LONG ChangeKey(
    HKEY handle, REGSAM right,
    const std::function<LONG(const RegKey& key, const OpenKey& open, HiveChange& change)>& plan) {
    OpenKey open;
    if (LONG opened = OpenedKey(handle, right, open))
        return opened;
    // The path and time are set before the plan runs, so a plan can replace the path;
    // RegCreateKeyExW does so with the full new path.
    return ChangeHive(open.hive, [&](const RegKey& root, HiveChange& change) -> LONG {
        const RegKey* key = root.Walk(open.path);
        if (!key)
            return ERROR_KEY_DELETED;
        change.path = open.path;
        GetSystemTimeAsFileTime(&change.written);
        return plan(*key, open, change);
    });
}

// A null name becomes the empty name, which is the key's default value.
std::u16string ValueName(LPCWSTR name) {
    return name ? std::u16string(name) : std::u16string();
}
std::u16string ValueName(LPCSTR name) {
    return name ? qd::FromAnsi(name) : std::u16string();
}

// Copies a name and its zero under the enumeration protocol: length in characters without
// the zero in and out; ERROR_MORE_DATA when it does not fit.
LONG CopyName(const std::u16string& name, LPWSTR buffer, LPDWORD length) {
    // *length must exceed the name's size to leave room for the zero. For "Run", it must be at
    // least 4, and 3 is returned. On ERROR_MORE_DATA, *length is left as it was.
    if (!buffer || !length)
        return ERROR_INVALID_PARAMETER;
    if (*length <= name.size())
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

LSTATUS QueryValue(HKEY handle, const std::u16string& name, LPDWORD type, LPBYTE data,
                   LPDWORD dataSize, bool ansi) {
    // Data without a size is refused. A size without data asks for the size alone.
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    return ReadKey(handle, KEY_QUERY_VALUE, [&](const RegKey& key, const OpenKey&) -> LONG {
        const qd::NamedValue* value = key.values.Find(name);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        if (type)
            *type = value->type;
        if (!dataSize)
            return ERROR_SUCCESS;
        // The ANSI form converts the stored bytes by value type before copying, so sizes reported
        // are those of the converted data.
        auto bytes = ansi ? qd::AnsiValueData(value->type, value->data) : value->data;
        return qd::CopyValueData(bytes, data, *dataSize, dataSize);
    });
}

LSTATUS SetValue(HKEY handle, const std::u16string& name, DWORD type, std::vector<BYTE> data) {
    // A name that is too long is refused before the handle is even resolved.
    if (name.size() > kLongestValueName)
        return ERROR_INVALID_PARAMETER;
    return ChangeKey(handle, KEY_SET_VALUE,
                     [&](const RegKey&, const OpenKey&, HiveChange& change) -> LONG {
                         change.kind = HiveChange::kSetValue;
                         change.value = {name, type, std::move(data)};
                         return ERROR_SUCCESS;
                     });
}

LSTATUS DeleteValue(HKEY handle, const std::u16string& name) {
    return ChangeKey(handle, KEY_SET_VALUE,
                     [&](const RegKey& key, const OpenKey&, HiveChange& change) -> LONG {
                         // Deleting a value that is not there plans no change and returns
                         // ERROR_FILE_NOT_FOUND.
                         if (!key.values.Find(name))
                             return ERROR_FILE_NOT_FOUND;
                         change.kind = HiveChange::kDeleteValue;
                         change.value.name = name;
                         return ERROR_SUCCESS;
                     });
}

} // namespace

extern "C" {

// *result is cleared first, so it is null on each failure after this point.
LSTATUS WINAPI RegOpenKeyExW(HKEY handle, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::vector<std::u16string> parts;
    if (LONG split = SplitPath(subKey, parts))
        return split;
    OpenKey opened;
    // The parent handle needs no right here. The new handle's rights come from Rights(desired)
    // alone.
    LONG status = ReadKey(handle, 0, [&](const RegKey& key, const OpenKey& open) -> LONG {
        if (!key.Walk(parts))
            return ERROR_FILE_NOT_FOUND;
        opened = {open.hive, open.path, Rights(desired)};
        opened.path.insert(opened.path.end(), parts.begin(), parts.end());
        return ERROR_SUCCESS;
    });
    // A handle is added only when the subkey was found.
    if (status == ERROR_SUCCESS)
        *result = AddHandle(std::move(opened));
    return status;
}

LSTATUS WINAPI RegCreateKeyExW(HKEY handle, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM desired,
                               const SECURITY_ATTRIBUTES*, PHKEY result, LPDWORD disposition) {
    // Unlike RegOpenKeyExW, a null subkey is refused.
    if (!result || !subKey)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::vector<std::u16string> parts;
    if (LONG split = SplitPath(subKey, parts))
        return split;
    OpenKey created;
    bool existed = true;
    LONG status = ChangeKey(
        handle, 0, [&](const RegKey& key, const OpenKey& open, HiveChange& change) -> LONG {
            // An existing key is just opened. A missing one needs KEY_CREATE_SUB_KEY on the parent
            // handle.
            existed = key.Walk(parts) != nullptr;
            if (!existed && (open.access & KEY_CREATE_SUB_KEY) == 0)
                return ERROR_ACCESS_DENIED;
            // Windows documents the depth of 512 levels but no error for a key beyond it.
            // Such a key is a request outside what the call takes, as a name beyond the
            // longest is, which Windows answers with ERROR_INVALID_PARAMETER; the hive is
            // sound (not ERROR_BADDB) and no space runs out (not ERROR_NOT_ENOUGH_QUOTA).
            if (open.path.size() + parts.size() > kDeepestKey)
                return ERROR_INVALID_PARAMETER;
            created = {open.hive, open.path, Rights(desired)};
            created.path.insert(created.path.end(), parts.begin(), parts.end());
            if (!existed) {
                change.kind = HiveChange::kCreateKey;
                // change.path carries the whole new path, including the missing levels between the
                // parent and the new key.
                change.path = created.path;
            }
            return ERROR_SUCCESS;
        });
    if (status != ERROR_SUCCESS)
        return status;
    *result = AddHandle(std::move(created));
    // The disposition is written only on success.
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY handle) {
    // Closing a predefined root is a no-op that succeeds.
    if (handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    std::lock_guard guard(RegistryLock());
    auto it = Handles().find(reinterpret_cast<uintptr_t>(handle));
    if (it == Handles().end())
        return ERROR_INVALID_HANDLE;
    // The flush runs under RegistryLock(). The handle is erased even when the flush fails, and the
    // flush status is returned.
    LONG flushed = FlushHive(it->second.hive); // what was written through the handle is on the disk
    Handles().erase(it);
    return flushed;
}

// No right is checked; any handle that resolves can flush its hive.
LSTATUS WINAPI RegFlushKey(HKEY handle) {
    OpenKey open;
    if (LONG resolved = Resolve(handle, open))
        return resolved;
    return FlushHive(open.hive);
}

LSTATUS WINAPI RegQueryValueExW(HKEY handle, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                                LPDWORD dataSize) {
    return QueryValue(handle, ValueName(valueName), type, data, dataSize, false);
}

LSTATUS WINAPI RegSetValueExW(HKEY handle, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                              DWORD dataSize) {
    // Null data with a zero size stores an empty value.
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    return SetValue(handle, ValueName(valueName), type,
                    std::vector<BYTE>(data, data + (data ? dataSize : 0)));
}

LSTATUS WINAPI RegDeleteValueW(HKEY handle, LPCWSTR valueName) {
    return DeleteValue(handle, ValueName(valueName));
}

LSTATUS WINAPI RegDeleteKeyW(HKEY handle, LPCWSTR subKey) {
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    if (LONG resolved = Resolve(handle, open))
        return resolved;
    // The subkey's parts are appended to the handle's own path. An empty result is the hive root.
    std::vector<std::u16string> path = open.path;
    if (LONG split = SplitPath(subKey, path))
        return split;
    if (path.empty())
        return ERROR_ACCESS_DENIED;              // the root of a hive stays
    bool self = path.size() == open.path.size(); // an empty subkey deletes the key itself
    return ChangeHive(open.hive, [&](const RegKey& root, HiveChange& change) -> LONG {
        const RegKey* target = root.Walk(path);
        if (!target)
            return self ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
        // Only a key without subkeys is deleted; one with subkeys gives ERROR_ACCESS_DENIED.
        if (!target->subkeys.empty())
            return ERROR_ACCESS_DENIED;
        change.kind = HiveChange::kDeleteKey;
        change.path = path;
        return ERROR_SUCCESS;
    });
}

// Subkeys are indexed in their stored order. An index past the end gives ERROR_NO_MORE_ITEMS,
// which ends an enumeration loop.
LSTATUS WINAPI RegEnumKeyExW(HKEY handle, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD,
                             LPWSTR keyClass, LPDWORD classLength, PFILETIME lastWriteTime) {
    return ReadKey(handle, KEY_ENUMERATE_SUB_KEYS, [&](const RegKey& key, const OpenKey&) -> LONG {
        if (index >= key.subkeys.size())
            return ERROR_NO_MORE_ITEMS;
        const RegKey& child = key.subkeys.At(index);
        if (LONG copied = CopyName(child.name, name, nameLength))
            return copied;
        // Keys carry no class, so the class comes back as an empty string of length 0.
        if (keyClass && classLength && *classLength)
            keyClass[0] = 0;
        if (classLength)
            *classLength = 0;
        if (lastWriteTime)
            *lastWriteTime = child.written;
        return ERROR_SUCCESS;
    });
}

LSTATUS WINAPI RegEnumValueW(HKEY handle, DWORD index, LPWSTR valueName, LPDWORD valueNameLength,
                             LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    return ReadKey(handle, KEY_QUERY_VALUE, [&](const RegKey& key, const OpenKey&) -> LONG {
        auto& values = key.values.items();
        if (index >= values.size())
            return ERROR_NO_MORE_ITEMS;
        const qd::NamedValue& value = values[index];
        if (LONG copied = CopyName(value.name, valueName, valueNameLength))
            return copied;
        if (type)
            *type = value.type;
        if (!dataSize)
            return ERROR_SUCCESS;
        return qd::CopyValueData(value.data, data, *dataSize, dataSize);
    });
}

LSTATUS WINAPI RegQueryInfoKeyW(HKEY handle, LPWSTR keyClass, LPDWORD classLength, LPDWORD,
                                LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                                LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                                LPDWORD securityDescriptor, PFILETIME lastWriteTime) {
    // Name lengths are in characters without the zero, while the longest value length is in bytes
    // of the stored data.
    return ReadKey(handle, KEY_QUERY_VALUE, [&](const RegKey& key, const OpenKey&) -> LONG {
        DWORD longestKey = 0, longestName = 0, longestData = 0;
        for (auto& child : key.subkeys)
            longestKey = std::max<DWORD>(longestKey, static_cast<DWORD>(child->name.size()));
        for (auto& value : key.values.items()) {
            longestName = std::max<DWORD>(longestName, static_cast<DWORD>(value.name.size()));
            longestData = std::max<DWORD>(longestData, static_cast<DWORD>(value.data.size()));
        }
        if (keyClass && classLength && *classLength)
            keyClass[0] = 0;
        // Each output pointer may be null and is written only when given.
        for (auto [out, number] : {std::pair{classLength, DWORD{0}},
                                   {subKeys, DWORD(key.subkeys.size())},
                                   {maxSubKeyLength, longestKey},
                                   {maxClassLength, DWORD{0}},
                                   {values, DWORD(key.values.items().size())},
                                   {maxValueNameLength, longestName},
                                   {maxValueLength, longestData},
                                   {securityDescriptor, DWORD{0}}})
            if (out)
                *out = number;
        if (lastWriteTime)
            *lastWriteTime = key.written;
        return ERROR_SUCCESS;
    });
}

// ---- the ANSI forms: names and string values through the ANSI code page -------------------

LSTATUS WINAPI RegOpenKeyExA(HKEY handle, LPCSTR subKey, DWORD options, REGSAM desired,
                             PHKEY result) {
    // The converted path lives in a local variable through the wide call. A null subkey stays
    // null, so the wide form applies its own rule for null.
    std::u16string path = ValueName(subKey);
    return RegOpenKeyExW(handle, subKey ? path.c_str() : nullptr, options, desired, result);
}

LSTATUS WINAPI RegCreateKeyExA(HKEY handle, LPCSTR subKey, DWORD reserved, LPSTR, DWORD options,
                               REGSAM desired, const SECURITY_ATTRIBUTES* security, PHKEY result,
                               LPDWORD disposition) {
    std::u16string path = ValueName(subKey);
    return RegCreateKeyExW(handle, subKey ? path.c_str() : nullptr, reserved, nullptr, options,
                           desired, security, result, disposition);
}

LSTATUS WINAPI RegQueryValueExA(HKEY handle, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                                LPDWORD dataSize) {
    // Passing true has QueryValue convert string data to the ANSI code page.
    return QueryValue(handle, ValueName(valueName), type, data, dataSize, true);
}

LSTATUS WINAPI RegSetValueExA(HKEY handle, LPCSTR valueName, DWORD, DWORD type, const BYTE* data,
                              DWORD dataSize) {
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    // StoredValueData turns the ANSI input into the stored form according to the value's type.
    return SetValue(handle, ValueName(valueName), type, qd::StoredValueData(type, data, dataSize));
}

LSTATUS WINAPI RegDeleteValueA(HKEY handle, LPCSTR valueName) {
    return DeleteValue(handle, ValueName(valueName));
}

LSTATUS WINAPI RegDeleteKeyA(HKEY handle, LPCSTR subKey) {
    std::u16string path = ValueName(subKey);
    // A null subkey passes through as null, and the wide form refuses it.
    return RegDeleteKeyW(handle, subKey ? path.c_str() : nullptr);
}

} // extern "C"
