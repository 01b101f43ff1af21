#include "community_setting.h"

#include <cstring>

namespace {

// The text of the machine's setting, when it is a REG_SZ value of some text that fits the
// buffer with room for a NUL (the value's own terminator is not relied on).
BOOL ReadCommunitySetting(char* buffer) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCommunitySettingKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return FALSE;
    DWORD type = REG_NONE;
    DWORD size = kCommunitySize - 1;
    LONG status = RegQueryValueExA(key, kCommunitySettingValue, nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return FALSE;
    buffer[size] = '\0';
    return buffer[0] != '\0';
}

} // namespace

bool ReadCommunity(char* buffer) {
    if (ReadCommunitySetting(buffer))
        return true;
    std::strcpy(buffer, kDefaultCommunity);
    return false;
}
