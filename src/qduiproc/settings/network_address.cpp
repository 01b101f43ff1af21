#include "network_address.h"

#include "address_syntax.h"

#include <common/os_version_class.h>
#include <winspool.h>

#include <initializer_list>

namespace {

// The monitors' keys below this one: "<sub-path><port>", and the value that holds the address.
constexpr WCHAR kMonitorsKey[] = u"System\\CurrentControlSet\\Control\\Print\\Monitors\\";

struct MonitorKey {
    const WCHAR* subPath;
    const WCHAR* value;
};

constexpr MonitorKey kMonitorKeys[] = {
    {u"Standard TCP/IP Port\\Ports\\", u"IPAddress"},
    {u"NTX Port\\Ports\\", u"IPAddress"},
    {u"Velmor Port\\Ports\\", u"IPAddress"},
    {u"LPR Port\\Ports\\", u"Printer Name"},
    {u"Velmor Port+\\Ports\\", u"IPAddress"},
    {u"Digital Network Port\\Ports\\", u"TCP/IP Address"},
    {u"HP Standard TCP/IP Port\\Ports\\", u"IPAddress"},
};

// The most bytes a monitor's value may hold.
constexpr DWORD kMaxValueBytes = 512;

// Room for the path of a monitor's port key and for the name of a port's object.
constexpr int kPathChars = 512;

// The texts one after another in `out`; false when they do not fit.
bool JoinTexts(WCHAR (&out)[kPathChars], std::initializer_list<LPCWSTR> texts) {
    int length = 0;
    for (LPCWSTR text : texts) {
        int added = lstrlenW(text);
        if (added >= kPathChars - length)
            return false;
        lstrcpynW(out + length, text, added + 1);
        length += added;
    }
    return true;
}

using XcvDataProc = BOOL(WINAPI*)(HANDLE, PCWSTR, PBYTE, DWORD, PBYTE, DWORD, PDWORD, PDWORD);

enum class Found { Nothing, Written, TooSmall };

// Hands a found address to the caller under the buffer contract; Nothing for a text that
// is no address.
Found Deliver(const WCHAR* address, LPSTR buffer, DWORD size, LPDWORD length) {
    if (!IsHostNameOrAddress(address))
        return Found::Nothing;
    DWORD needed = static_cast<DWORD>(lstrlenW(address)) + 1;
    if (length)
        *length = needed;
    if (!buffer || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return Found::TooSmall;
    }
    for (DWORD i = 0; i < needed; ++i)
        buffer[i] = static_cast<char>(address[i]); // an address is ASCII
    return Found::Written;
}

Found AskXcv(HANDLE xcv, XcvDataProc xcvData, LPSTR buffer, DWORD size, LPDWORD length) {
    DWORD needed = 0;
    DWORD status = 0;
    xcvData(xcv, u"IPAddress", nullptr, 0, nullptr, 0, &needed, &status);
    if (needed == 0 || needed > kMaxValueBytes)
        return Found::Nothing;
    // Room for one more character, so that the text ends inside the buffer.
    WCHAR text[kMaxValueBytes / sizeof(WCHAR) + 1] = {};
    if (!xcvData(xcv, u"IPAddress", nullptr, 0, reinterpret_cast<BYTE*>(text), needed, &needed,
                 &status) ||
        status != ERROR_SUCCESS)
        return Found::Nothing;
    return Deliver(text, buffer, size, length);
}

Found XcvAddress(LPCWSTR objectName, LPSTR buffer, DWORD size, LPDWORD length) {
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    HANDLE xcv = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(objectName), &xcv, &defaults))
        return Found::Nothing;
    Found found = Found::Nothing;
    if (HMODULE spooler = LoadLibraryW(u"WINSPOOL.DRV")) {
        auto xcvData = reinterpret_cast<XcvDataProc>(GetProcAddress(spooler, "XcvDataW"));
        if (xcvData)
            found = AskXcv(xcv, xcvData, buffer, size, length);
        FreeLibrary(spooler);
    }
    ClosePrinter(xcv);
    return found;
}

Found MonitorAddress(const MonitorKey& monitor, LPCWSTR portName, LPSTR buffer, DWORD size,
                     LPDWORD length) {
    WCHAR path[kPathChars];
    HKEY key = nullptr;
    if (!JoinTexts(path, {kMonitorsKey, monitor.subPath, portName}) ||
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return Found::Nothing;
    WCHAR text[kMaxValueBytes / sizeof(WCHAR) + 1] = {};
    DWORD type = 0;
    DWORD bytes = kMaxValueBytes;
    LSTATUS read =
        RegQueryValueExW(key, monitor.value, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return Found::Nothing;
    return Deliver(text, buffer, size, length);
}

// The first monitor in the table's order that holds an address for the port.
Found RegistryAddress(LPCWSTR portName, LPSTR buffer, DWORD size, LPDWORD length) {
    for (const MonitorKey& monitor : kMonitorKeys) {
        Found found = MonitorAddress(monitor, portName, buffer, size, length);
        if (found != Found::Nothing)
            return found;
    }
    return Found::Nothing;
}

// Windows NT 4.0 has no XcvDataW: the registry alone serves there.
Found PortAddress(LPCWSTR portName, LPSTR buffer, DWORD size, LPDWORD length) {
    WCHAR objectName[kPathChars];
    if (GetOsVersionClass() >= kOsWindows2000 && JoinTexts(objectName, {u",XcvPort ", portName})) {
        Found found = XcvAddress(objectName, buffer, size, length);
        if (found != Found::Nothing)
            return found;
    }
    return RegistryAddress(portName, buffer, size, length);
}

// The printer's PRINTER_INFO_2 in a LocalAlloc block the caller frees; none when the printer
// cannot be opened or read or memory runs out.
PRINTER_INFO_2W* PrinterSettings(LPCWSTR printerName) {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, nullptr))
        return nullptr;
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    BYTE* info = needed ? static_cast<BYTE*>(LocalAlloc(LPTR, needed)) : nullptr;
    if (info && !GetPrinterW(printer, 2, info, needed, &needed)) {
        LocalFree(info);
        info = nullptr;
    }
    ClosePrinter(printer);
    return reinterpret_cast<PRINTER_INFO_2W*>(info);
}

BOOL Answer(Found found) {
    if (found == Found::Nothing)
        SetLastError(ERROR_NOT_FOUND);
    return found == Found::Written;
}

} // namespace

BOOL GetPrinterIpAddress(LPCWSTR printerName, LPSTR buffer, DWORD size, LPDWORD length) {
    PRINTER_INFO_2W* settings = printerName ? PrinterSettings(printerName) : nullptr;
    LPCWSTR port = settings && settings->pPortName ? settings->pPortName : u"";
    BOOL found = port[0] ? QueryPortIpAddress(printerName, port, buffer, size, length)
                         : Answer(Found::Nothing);
    DWORD error = GetLastError();
    LocalFree(settings);
    SetLastError(error);
    return found;
}

BOOL QueryPortIpAddress(LPCWSTR, LPCWSTR portName, LPSTR buffer, DWORD size, LPDWORD length) {
    return Answer(portName ? PortAddress(portName, buffer, size, length) : Found::Nothing);
}

BOOL QueryXcvIpAddress(LPCWSTR objectName, LPSTR buffer, DWORD size, LPDWORD length) {
    return Answer(objectName ? XcvAddress(objectName, buffer, size, length) : Found::Nothing);
}

BOOL QueryMonitorRegistryIp(LPCWSTR, LPCWSTR portName, LPSTR buffer, DWORD size, LPDWORD length) {
    return Answer(portName ? RegistryAddress(portName, buffer, size, length) : Found::Nothing);
}
