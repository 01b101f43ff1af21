// The password key setting read with the kernel's registry query.
#include "common/des_key_setting.h"
#include "common/des_keys.h"

#include <wdm.h>

#include <cstdint>
#include <cstring>

namespace {

// Filled by the query routine; found stays false unless a binary value of exactly
// kDesKeySettingBytes bytes arrives.
struct KeySetting {
    uint8_t key[kDesKeySettingBytes];
    bool found;
};

NTSTATUS APIENTRY TakeKey(PWSTR, ULONG type, PVOID data, ULONG length, PVOID context, PVOID) {
    auto* setting = static_cast<KeySetting*>(context);
    // Any other type or length is ignored yet still answered with success, so the query goes on
    // and no key is taken.
    if (type == REG_BINARY && length == kDesKeySettingBytes) {
        std::memcpy(setting->key, data, kDesKeySettingBytes);
        setting->found = true;
    }
    return STATUS_SUCCESS;
}

} // namespace

void LoadDesPasswordKeySetting() {
    KeySetting setting = {};
    RTL_QUERY_REGISTRY_TABLE table[2] = {};
    table[0].QueryRoutine = TakeKey;
    table[0].Name = const_cast<PWSTR>(kDesKeySettingValue);
    table[0].DefaultType = REG_NONE;
    // The status of the query is not checked; only the found flag decides.
    RtlQueryRegistryValues(RTL_REGISTRY_ABSOLUTE, kDesKeySettingPath, table, &setting, nullptr);
    // Without a valid value, null is passed rather than the buffer.
    SetDesPasswordKey(setting.found ? setting.key : nullptr);
}
