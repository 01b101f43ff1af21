/*
 * Gives a printer its port: "FILE:" as it stands, or a key under the standard TCP/IP port
 * monitor's Ports key named IP_ plus the address. That key holds the raw protocol and port values
 * and puts the address in IPAddress or HostName, by its form. Every failure to write the key
 * becomes a Failure that carries the system's error text.
 */
#include "standard_port.h"

#include "host_error.h"
#include "host_printer.h"

#include <qd/platform.h>
#include <windows.h>

#include <arpa/inet.h>

#include <cctype>

namespace qdhost {
namespace {

constexpr char16_t kPortsKey[] =
    u"System\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\";
constexpr DWORD kRawProtocol = 1;
constexpr DWORD kRawPort = 9100;

bool IsIpv4Address(const std::string& address) {
    in_addr parsed;
    return inet_pton(AF_INET, address.c_str(), &parsed) == 1;
}

// Letters, digits, dots and hyphens, as host names are spelt; nothing that could name
// another registry key.
bool IsHostName(const std::string& address) {
    // Allows at most 253 characters and refuses a first dot or hyphen. Backslashes never pass, so
    // the key path cannot leave the Ports key. Dotted IPv4 addresses pass as well, being only
    // digits and dots.
    if (address.empty() || address.size() > 253 || address.front() == '.' || address.front() == '-')
        return false;
    for (char c : address)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
            return false;
    return true;
}

void SetValue(HKEY key, const char16_t* name, DWORD type, const void* data, DWORD size) {
    LSTATUS result = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    if (result != ERROR_SUCCESS)
        throw Failure("cannot set up the printer's port: " + ErrorText(result));
}

void SetText(HKEY key, const char16_t* name, const std::u16string& text) {
    // The byte count includes the terminating null: "abc" takes (3 + 1) * 2 = 8 bytes.
    SetValue(key, name, REG_SZ, text.c_str(),
             static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

} // namespace

std::u16string MakeStandardPort(const std::string& address) {
    if (!IsHostName(address))
        throw UsageError("\"" + address +
                         "\" is no device address (a host name, an IPv4 address or FILE:)");
    std::u16string port = u"IP_" + qd::ToUtf16(address);
    HKEY key = nullptr;
    // Creates the key, or opens the one an earlier call made, so every value is written again.
    LSTATUS result = RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kPortsKey + port).c_str(), 0, nullptr, 0,
                                     KEY_SET_VALUE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        throw Failure("cannot set up the printer's port: " + ErrorText(result));
    try {
        bool numeric = IsIpv4Address(address);
        SetValue(key, u"Protocol", REG_DWORD, &kRawProtocol, sizeof kRawProtocol);
        SetValue(key, u"PortNumber", REG_DWORD, &kRawPort, sizeof kRawPort);
        // Exactly one of IPAddress and HostName holds the address, chosen by whether it parses as
        // IPv4; the other is set empty.
        SetText(key, u"IPAddress", numeric ? qd::ToUtf16(address) : u"");
        SetText(key, u"HostName", numeric ? u"" : qd::ToUtf16(address));
    } catch (...) {
        // The key is closed before the error goes on, so no handle is left open.
        RegCloseKey(key);
        throw;
    }
    if (LSTATUS closed = RegCloseKey(key)) // the flush of the port's settings
        throw Failure("cannot set up the printer's port: " + ErrorText(closed));
    return port;
}

std::u16string ChosenPort(const std::string& address) {
    // The upper-cased copy is used only for the comparison: "file:" picks the file port, and a
    // device address goes on exactly as given.
    std::string upper = address;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (qd::ToUtf16(upper) == kFilePort)
        return kFilePort;
    return MakeStandardPort(address);
}

} // namespace qdhost
