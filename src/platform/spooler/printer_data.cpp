// Printer data: GetPrinterDataW/A, SetPrinterDataW/A, DeletePrinterDataW and
// EnumPrinterDataW. Reading is open to every handle of the printer; changing needs a
// handle opened with PRINTER_ACCESS_ADMINISTER. Values of any size, zero included, keep
// their bytes.
#include "printer_handles.h"

#include <qd/platform.h>

#include <cstring>
#include <new>

using namespace qd::spooler;

namespace {

std::u16string Name(LPCWSTR name) {
    return name ? std::u16string(name) : std::u16string();
}
std::u16string Name(LPCSTR name) {
    return name ? qd::FromAnsi(name) : std::u16string();
}

// The size protocol of GetPrinterData: needed is always answered; a smaller size gets
// ERROR_MORE_DATA whatever the buffer.
DWORD GetDataNow(HANDLE handle, const std::u16string& name, LPDWORD type, LPBYTE data, DWORD size,
                 LPDWORD needed, bool ansi) {
    if (!needed)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(SpoolerLock());
    const PrinterRecord* printer = PrinterOf(handle, 0);
    if (!printer)
        return GetLastError();
    const qd::NamedValue* value = printer->data.Find(name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    std::vector<BYTE> bytes = ansi ? qd::AnsiValueData(value->type, value->data) : value->data;
    *needed = static_cast<DWORD>(bytes.size());
    if (type)
        *type = value->type;
    if (size < bytes.size())
        return ERROR_MORE_DATA;
    if (!bytes.empty() && !data)
        return ERROR_INVALID_PARAMETER;
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

// The same; memory that cannot be had for the value's copy fails the call.
DWORD GetData(HANDLE handle, const std::u16string& name, LPDWORD type, LPBYTE data, DWORD size,
              LPDWORD needed, bool ansi) {
    try {
        return GetDataNow(handle, name, type, data, size, needed, ansi);
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

// The printer of a handle that may administer it: its name, or null with the last error set.
const std::u16string* AdministeredPrinter(HANDLE handle) {
    const PrinterRecord* printer = PrinterOf(handle, PRINTER_ACCESS_ADMINISTER);
    return printer ? &printer->name : nullptr;
}

DWORD SetData(HANDLE handle, const std::u16string& name, DWORD type, std::vector<BYTE> bytes) {
    std::lock_guard guard(SpoolerLock());
    const std::u16string* printer = AdministeredPrinter(handle);
    return printer ? SetPrinterValue(*printer, {name, type, std::move(bytes)}) : GetLastError();
}

} // namespace

extern "C" {

DWORD WINAPI GetPrinterDataW(HANDLE printer, LPWSTR valueName, LPDWORD type, LPBYTE data,
                             DWORD size, LPDWORD needed) {
    return GetData(printer, Name(valueName), type, data, size, needed, false);
}

DWORD WINAPI GetPrinterDataA(HANDLE printer, LPSTR valueName, LPDWORD type, LPBYTE data, DWORD size,
                             LPDWORD needed) {
    return GetData(printer, Name(valueName), type, data, size, needed, true);
}

DWORD WINAPI SetPrinterDataW(HANDLE printer, LPWSTR valueName, DWORD type, LPBYTE data,
                             DWORD size) {
    if (!valueName || (!data && size))
        return ERROR_INVALID_PARAMETER;
    return SetData(printer, valueName, type, std::vector<BYTE>(data, data + (data ? size : 0)));
}

DWORD WINAPI SetPrinterDataA(HANDLE printer, LPSTR valueName, DWORD type, LPBYTE data, DWORD size) {
    if (!valueName || (!data && size))
        return ERROR_INVALID_PARAMETER;
    return SetData(printer, Name(valueName), type, qd::StoredValueData(type, data, size));
}

DWORD WINAPI DeletePrinterDataW(HANDLE printer, LPWSTR valueName) {
    std::lock_guard guard(SpoolerLock());
    const std::u16string* name = AdministeredPrinter(printer);
    return name ? DeletePrinterValue(*name, Name(valueName)) : GetLastError();
}

// With both sizes 0 the call answers the largest name (bytes, with its zero) and the
// largest data of all values; else the value at index, or ERROR_MORE_DATA with its sizes.
DWORD WINAPI EnumPrinterDataW(HANDLE printer, DWORD index, LPWSTR valueName, DWORD valueNameSize,
                              LPDWORD valueNameNeeded, LPDWORD type, LPBYTE data, DWORD dataSize,
                              LPDWORD dataNeeded) {
    if (!valueNameNeeded || !dataNeeded)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(SpoolerLock());
    const PrinterRecord* record = PrinterOf(printer, 0);
    if (!record)
        return GetLastError();
    auto& values = record->data.items();
    if (index >= values.size())
        return ERROR_NO_MORE_ITEMS;
    if (valueNameSize == 0 && dataSize == 0) {
        DWORD longestName = 0, longestData = 0;
        for (auto& value : values) {
            longestName = std::max<DWORD>(longestName, (value.name.size() + 1) * sizeof(WCHAR));
            longestData = std::max<DWORD>(longestData, value.data.size());
        }
        *valueNameNeeded = longestName;
        *dataNeeded = longestData;
        return ERROR_SUCCESS;
    }
    const qd::NamedValue& value = values[index];
    *valueNameNeeded = static_cast<DWORD>((value.name.size() + 1) * sizeof(WCHAR));
    *dataNeeded = static_cast<DWORD>(value.data.size());
    if (valueNameSize < *valueNameNeeded || dataSize < *dataNeeded)
        return ERROR_MORE_DATA;
    if (!valueName || (!data && !value.data.empty()))
        return ERROR_INVALID_PARAMETER;
    std::memcpy(valueName, value.name.c_str(), *valueNameNeeded);
    if (!value.data.empty())
        std::memcpy(data, value.data.data(), value.data.size());
    if (type)
        *type = value.type;
    return ERROR_SUCCESS;
}

} // extern "C"
