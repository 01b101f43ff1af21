/*
 * Implements the value stores over the printer data and the user's registry key. PrinterDataStore
 * forwards to the printer data calls on a handle that its caller owns. AdminPrinterStore opens its
 * own handle on first use and closes it on Flush or destruction, so a call after Flush reopens it.
 * UserKeyStore holds one key under HKEY_CURRENT_USER.
 */
#include "value_store.h"

namespace {

// What follows the last backslash of a printer name ("\\server\T610" gives "T610").
LPCWSTR PrinterNameTail(LPCWSTR printerName) {
    LPCWSTR tail = printerName;
    // A name without a backslash is returned whole.
    for (LPCWSTR p = printerName; *p; ++p) {
        if (*p == u'\\')
            tail = p + 1;
    }
    return tail;
}

} // namespace

DWORD PrinterDataStore::Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) {
    // The printer data functions take non-const pointers but only read the name here.
    return GetPrinterDataW(printer_, const_cast<LPWSTR>(name), type, data, room, size);
}

DWORD PrinterDataStore::Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    return SetPrinterDataW(printer_, const_cast<LPWSTR>(name), type, const_cast<BYTE*>(data), size);
}

DWORD PrinterDataStore::Delete(LPCWSTR name) {
    return DeletePrinterDataW(printer_, const_cast<LPWSTR>(name));
}

AdminPrinterStore::~AdminPrinterStore() {
    // Closing the handle here drops any error, so a caller that needs the result calls Flush
    // itself.
    Flush();
}

DWORD AdminPrinterStore::Open() {
    if (printer_)
        return ERROR_SUCCESS;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
    if (!name_ || !OpenPrinterW(const_cast<LPWSTR>(name_), &printer_, &defaults)) {
        // The handle is reset so that a failed open is tried again on the next access.
        printer_ = nullptr;
        DWORD error = GetLastError();
        // When no last error is set, a failed open still reports an error
        // (ERROR_INVALID_PRINTER_NAME) instead of ERROR_SUCCESS.
        return error ? error : ERROR_INVALID_PRINTER_NAME;
    }
    return ERROR_SUCCESS;
}

DWORD AdminPrinterStore::Flush() {
    HANDLE printer = printer_;
    // The handle is cleared before closing, so a failed close is never retried and the next access
    // opens a new handle.
    printer_ = nullptr;
    if (!printer || ClosePrinter(printer))
        return ERROR_SUCCESS;
    DWORD error = GetLastError();
    return error ? error : ERROR_WRITE_FAULT;
}

DWORD AdminPrinterStore::Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) {
    if (DWORD opened = Open())
        return opened;
    // A temporary PrinterDataStore on the held handle does the work, so both classes share one set
    // of calls.
    return PrinterDataStore(printer_).Read(name, type, data, room, size);
}

DWORD AdminPrinterStore::Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    if (DWORD opened = Open())
        return opened;
    return PrinterDataStore(printer_).Write(name, type, data, size);
}

DWORD AdminPrinterStore::Delete(LPCWSTR name) {
    if (DWORD opened = Open())
        return opened;
    return PrinterDataStore(printer_).Delete(name);
}

UserKeyStore::~UserKeyStore() {
    Close();
}

DWORD UserKeyStore::Flush() {
    return key_ ? static_cast<DWORD>(RegFlushKey(key_)) : ERROR_SUCCESS;
}

DWORD UserKeyStore::Close() {
    HKEY key = key_;
    key_ = nullptr;
    return key ? static_cast<DWORD>(RegCloseKey(key)) : ERROR_SUCCESS;
}

DWORD UserKeyStore::Open(LPCWSTR maker, LPCWSTR printerName, bool create) {
    if (!maker || !printerName)
        return ERROR_INVALID_PARAMETER;
    WCHAR path[400];
    // The precision limits cap the path at 10 + 64 + 260 = 334 characters plus a terminator,
    // within the 400-character buffer.
    wsprintfW(path, u"Software\\%.64s\\%.260s", maker, PrinterNameTail(printerName));
    if (create)
        return RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
    return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key_);
}

DWORD UserKeyStore::Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) {
    *size = room;
    return RegQueryValueExW(key_, name, nullptr, type, data, size);
}

DWORD UserKeyStore::Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    return RegSetValueExW(key_, name, 0, type, data, size);
}

DWORD UserKeyStore::Delete(LPCWSTR name) {
    return RegDeleteValueW(key_, name);
}

BOOL ReadCountValue(ValueStore& store, LPCWSTR name, DWORD* count) {
    DWORD type = 0, size = 0, value = 0;
    // A value larger than four bytes fails the Read, and a shorter one fails the size check; in
    // both cases *count is left untouched.
    if (store.Read(name, &type, reinterpret_cast<BYTE*>(&value), sizeof value, &size) !=
            ERROR_SUCCESS ||
        size != sizeof value)
        return FALSE;
    *count = value;
    return TRUE;
}

void NumberedValueName(WCHAR (&name)[kValueNameChars], LPCWSTR pattern, DWORD number) {
    wsprintfW(name, pattern, number);
}
