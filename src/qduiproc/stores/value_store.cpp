#include "value_store.h"

namespace {

// What follows the last backslash of a printer name ("\\server\T610" gives "T610").
LPCWSTR PrinterNameTail(LPCWSTR printerName) {
    LPCWSTR tail = printerName;
    for (LPCWSTR p = printerName; *p; ++p) {
        if (*p == u'\\')
            tail = p + 1;
    }
    return tail;
}

} // namespace

DWORD PrinterDataStore::Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) {
    return GetPrinterDataW(printer_, const_cast<LPWSTR>(name), type, data, room, size);
}

DWORD PrinterDataStore::Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    return SetPrinterDataW(printer_, const_cast<LPWSTR>(name), type, const_cast<BYTE*>(data), size);
}

DWORD PrinterDataStore::Delete(LPCWSTR name) {
    return DeletePrinterDataW(printer_, const_cast<LPWSTR>(name));
}

UserKeyStore::~UserKeyStore() {
    if (key_)
        RegCloseKey(key_);
}

DWORD UserKeyStore::Open(LPCWSTR maker, LPCWSTR printerName, bool create) {
    if (!maker || !printerName)
        return ERROR_INVALID_PARAMETER;
    WCHAR path[400];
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
