// The SNMP community of every request: a machine setting, "mirdle" when it is not set.
#pragma once

#include <windows.h>

constexpr DWORD kCommunitySize = 256;

// Fills buffer (kCommunitySize bytes) with the community, NUL-terminated.
void ReadCommunity(char* buffer);
