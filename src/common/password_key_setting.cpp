/*
 * Reads the registry's password-key value and installs it, or the DES table's own key, as the
 * module's password key.
 */
#include "password_key_setting.h"

#include "des_keys.h"

#include <windows.h>

bool ReadPasswordKeySetting(uint8_t key[8]) {
    HKEY settings = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCipherSettingsKey, 0, KEY_QUERY_VALUE, &settings) !=
        ERROR_SUCCESS)
        return false;
    // One byte over 8, so a 9-byte value still reads but fails the size test, and a longer one
    // fails with ERROR_MORE_DATA.
    BYTE value[kPasswordKeyBytes + 1];
    DWORD type = 0, size = sizeof value;
    LONG status = RegQueryValueExW(settings, kPasswordKeyValue, nullptr, &type, value, &size);
    RegCloseKey(settings);
    if (status != ERROR_SUCCESS || type != REG_BINARY || size != kPasswordKeyBytes)
        return false;
    for (DWORD i = 0; i < kPasswordKeyBytes; ++i)
        key[i] = value[i];
    return true;
}

bool LoadPasswordKeySetting() {
    uint8_t key[8];
    bool found = ReadPasswordKeySetting(key);
    SetDesPasswordKey(found ? key : nullptr);
    return found;
}
