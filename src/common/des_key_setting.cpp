// The password key setting read with the user-mode registry calls.
#include "des_key_setting.h"

#include "des_keys.h"

#include <windows.h>

void LoadDesPasswordKeySetting() {
    HKEY key = nullptr;
    BYTE value[kDesKeySettingBytes];
    DWORD type = REG_NONE, size = sizeof value;
    bool found = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kDesKeySettingKey, 0, KEY_QUERY_VALUE, &key) ==
                 ERROR_SUCCESS;
    if (found) {
        found = RegQueryValueExW(key, kDesKeySettingValue, nullptr, &type, value, &size) ==
                    ERROR_SUCCESS &&
                type == REG_BINARY && size == sizeof value;
        // Closed on both outcomes.
        RegCloseKey(key);
    }
    // Null goes back to the table's own key.
    SetDesPasswordKey(found ? value : nullptr);
}
