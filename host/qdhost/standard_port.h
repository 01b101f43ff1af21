// The printer's port: a port of the standard TCP/IP port monitor for the device's address,
// kept in the monitor's registry key, where the settings core finds the device's address.
#pragma once

#include <string>

namespace qdhost {

// The port of a printer that has no device address: jobs go to files only.
inline constexpr char16_t kFilePort[] = u"FILE:";

// Makes (or makes again) the port "IP_<address>" for a host name or dotted IPv4 address and
// answers its name; throws a usage error for an address that is neither.
std::u16string MakeStandardPort(const std::string& address);

// The port for --port: the file port for "FILE:" (in any case), else the standard port of
// the address.
std::u16string ChosenPort(const std::string& address);

} // namespace qdhost
