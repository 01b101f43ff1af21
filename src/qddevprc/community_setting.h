// The SNMP community of every request: the machine setting "Community" (REG_SZ) under
// HKEY_LOCAL_MACHINE\SOFTWARE\BRELIX QUENTAR\DeviceQuery, "mirdle" when it is absent, empty,
// of another type or longer than the buffer. It is a credential of the device: it goes into
// the requests and nowhere else.
#pragma once

#include <windows.h>

constexpr DWORD kCommunitySize = 256;
inline constexpr char kDefaultCommunity[] = "mirdle";
inline constexpr char kCommunitySettingKey[] = "SOFTWARE\\BRELIX QUENTAR\\DeviceQuery";
inline constexpr char kCommunitySettingValue[] = "Community";

// Fills buffer (kCommunitySize bytes) with the community, NUL-terminated; true when it is
// the machine setting's, false when it is the default.
bool ReadCommunity(char* buffer);
