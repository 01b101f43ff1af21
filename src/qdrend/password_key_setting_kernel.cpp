// The password key setting read with the kernel's registry query, for the kernel-mode build.
#include "common/des_keys.h"
#include "common/password_key_setting.h"

#include <wdm.h>

#include <cstring>

namespace {

// Absolute kernel registry path of the machine key that holds the password key value.
constexpr WCHAR kCipherSettingsPath[] = u"\\Registry\\Machine\\SOFTWARE\\BRELIX QUENTAR\\Cipher";

// Compares the last keyLength characters of the path with the key. The static_assert below stops
// the build if this path no longer ends with the shared kCipherSettingsKey.
constexpr bool EndsWithKey(const WCHAR* path, size_t pathLength, const WCHAR* key,
                           size_t keyLength) {
    for (size_t i = 0; i < keyLength; ++i)
        if (path[pathLength - keyLength + i] != key[i])
            return false;
    return true;
}
static_assert(EndsWithKey(kCipherSettingsPath, ARRAYSIZE(kCipherSettingsPath) - 1,
                          kCipherSettingsKey, ARRAYSIZE(kCipherSettingsKey) - 1));

struct Found {
    uint8_t* key;
    bool found;
};

// Only a binary value of exactly kPasswordKeyBytes is copied; any other type or size is ignored.
// Success is returned either way, so the callback never fails the query.
NTSTATUS APIENTRY TakeKey(PWSTR, ULONG type, PVOID data, ULONG length, PVOID context, PVOID) {
    auto* found = static_cast<Found*>(context);
    if (type == REG_BINARY && length == kPasswordKeyBytes) {
        std::memcpy(found->key, data, kPasswordKeyBytes);
        found->found = true;
    }
    return STATUS_SUCCESS;
}

} // namespace

// The key is written only when a value was taken; otherwise it is left as it was and false is
// returned. The zeroed second table entry ends the query table.
bool ReadPasswordKeySetting(uint8_t key[8]) {
    uint8_t value[kPasswordKeyBytes];
    Found found = {value, false};
    RTL_QUERY_REGISTRY_TABLE table[2] = {};
    table[0].QueryRoutine = TakeKey;
    table[0].Name = const_cast<PWSTR>(kPasswordKeyValue);
    table[0].DefaultType = REG_NONE;
    RtlQueryRegistryValues(RTL_REGISTRY_ABSOLUTE, kCipherSettingsPath, table, &found, nullptr);
    if (found.found)
        std::memcpy(key, value, kPasswordKeyBytes);
    return found.found;
}

bool LoadPasswordKeySetting() {
    uint8_t key[kPasswordKeyBytes];
    bool found = ReadPasswordKeySetting(key);
    SetDesPasswordKey(found ? key : nullptr);
    return found;
}
