// Which texts may serve as a device's network address: the address later becomes part of a
// URL and the target of SNMP requests, so only a host name or an IPv4 or IPv6 literal passes.
#pragma once

#include <windows.h>

// A host name (dot-separated labels of letters, digits and inner hyphens, at most 253
// characters), a dotted IPv4 address, or an IPv6 address (without a zone).
bool IsHostNameOrAddress(const WCHAR* text);
