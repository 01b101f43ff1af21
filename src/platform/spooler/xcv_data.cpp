// Port configuration through the port monitors' Xcv interface. The monitors keep the
// configuration of their ports in the registry, under
// HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Print\Monitors\<monitor>\Ports\<port>,
// as the common monitors do. The standard TCP/IP monitor answers "IPAddress" with the port's
// host address: its "HostName" when the port was set up by name, else its "IPAddress".
// Other monitors and data names answer ERROR_NOT_SUPPORTED in the status.
#include "printer_handles.h"
#include "xcv_ports.h"

#include <qd/platform.h>
#include <qd/win32_result.h>

#include <cstring>

using qd::Fail;
using namespace qd::spooler;

namespace {

constexpr char16_t kXcvPortPrefix[] = u",XcvPort ";
constexpr char16_t kMonitorsKey[] = u"System\\CurrentControlSet\\Control\\Print\\Monitors";
constexpr char16_t kStandardMonitor[] = u"Standard TCP/IP Port";

std::u16string PortKey(const std::u16string& monitor, const std::u16string& port) {
    return std::u16string(kMonitorsKey) + u"\\" + monitor + u"\\Ports\\" + port;
}

bool MonitorServes(const std::u16string& monitor, const std::u16string& port) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, PortKey(monitor, port).c_str(), 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A text value of the port's key; empty when it is missing or not text.
std::u16string PortText(const std::u16string& monitor, const std::u16string& port,
                        const char16_t* value) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, PortKey(monitor, port).c_str(), 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return u"";
    WCHAR text[256] = {};
    DWORD type = 0;
    DWORD size = sizeof text - sizeof(WCHAR);
    LSTATUS result =
        RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return u"";
    return std::u16string(text);
}

std::u16string HostAddress(const std::u16string& port) {
    std::u16string name = PortText(kStandardMonitor, port, u"HostName");
    return name.empty() ? PortText(kStandardMonitor, port, u"IPAddress") : name;
}

} // namespace

namespace qd::spooler {

bool ParseXcvPortName(std::u16string_view name, std::u16string* port) {
    std::u16string_view prefix = kXcvPortPrefix;
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    *port = name.substr(prefix.size());
    return true;
}

std::u16string PortMonitorOf(const std::u16string& port) {
    HKEY monitors = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMonitorsKey, 0, KEY_ENUMERATE_SUB_KEYS, &monitors) !=
        ERROR_SUCCESS)
        return u"";
    std::u16string found;
    WCHAR name[256];
    DWORD length = 256;
    for (DWORD i = 0; found.empty() && RegEnumKeyExW(monitors, i, name, &length, nullptr, nullptr,
                                                     nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = 256)
        if (MonitorServes(name, port))
            found = name;
    RegCloseKey(monitors);
    return found;
}

} // namespace qd::spooler

extern "C" {

BOOL WINAPI XcvDataW(HANDLE xcv, PCWSTR dataName, PBYTE, DWORD, PBYTE output, DWORD outputSize,
                     PDWORD needed, PDWORD status) {
    std::lock_guard guard(SpoolerLock());
    PrinterHandle* handle = HandleOf(xcv);
    if (!handle)
        return FALSE;
    if (handle->xcvPort.empty())
        return Fail(ERROR_INVALID_HANDLE);
    if (!dataName || !needed || !status)
        return Fail(ERROR_INVALID_PARAMETER);
    *needed = 0;
    if (handle->xcvMonitor != kStandardMonitor || std::u16string_view(dataName) != u"IPAddress") {
        *status = ERROR_NOT_SUPPORTED;
        return TRUE;
    }
    std::u16string address = HostAddress(handle->xcvPort);
    if (address.empty()) {
        *status = ERROR_NOT_FOUND;
        return TRUE;
    }
    DWORD bytes = static_cast<DWORD>((address.size() + 1) * sizeof(WCHAR));
    *needed = bytes;
    if (!output || outputSize < bytes) {
        *status = ERROR_INSUFFICIENT_BUFFER;
        return TRUE;
    }
    memcpy(output, address.c_str(), bytes);
    *status = ERROR_SUCCESS;
    return TRUE;
}

} // extern "C"
