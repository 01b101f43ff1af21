// The SNMP community of every request: the machine setting "Community" (REG_SZ) under
// HKEY_LOCAL_MACHINE\SOFTWARE\BRELIX QUENTAR\DeviceQuery, "mirdle" when it is absent, empty,
// of another type or longer than the buffer. It is a credential of the device: it goes into
// the requests and nowhere else.
#pragma once

#include <windows.h>

constexpr DWORD kCommunitySize = 256;

// Fills buffer (kCommunitySize bytes) with the community, NUL-terminated.
void ReadCommunity(char* buffer);
