#include "watermark_store.h"

#include "value_store.h"

#include "settings/checked_size.h"

namespace {

constexpr DWORD kRecordSize = sizeof(WatermarkRecord);

// Reads at most `most` records; `exact` refuses records shorter than 220 bytes.
DWORD ReadWatermarkList(ValueStore& store, DWORD most, bool exact, WatermarkRecord** list) {
    DWORD count = 0;
    if (!list || !ReadCountValue(store, kWatermarkCountName, &count))
        return 0;
    if (count > most)
        count = most;
    auto* records = static_cast<WatermarkRecord*>(AllocZeroedArray(count + 1, kRecordSize));
    if (!records)
        return 0;
    WCHAR name[kValueNameChars];
    for (DWORD i = 0; i < count; ++i) {
        NumberedValueName(name, kWatermarkPattern, i + 1);
        DWORD type = 0, size = 0;
        if (store.Read(name, &type, reinterpret_cast<BYTE*>(&records[i]), kRecordSize, &size) !=
                ERROR_SUCCESS ||
            (exact && size != kRecordSize)) {
            LocalFree(records);
            return 0;
        }
    }
    *list = records;
    return count;
}

bool ValidList(const WatermarkRecord* records, DWORD count, DWORD most) {
    if (records && count <= most)
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

BOOL WriteWatermarkList(ValueStore& store, const WatermarkRecord* records, DWORD count, DWORD most,
                        ListTrim trim) {
    DWORD oldCount = 0;
    if (ReadCountValue(store, kWatermarkCountName, &oldCount) && oldCount > most)
        oldCount = most;
    return WriteWatermarkRecords(store, records, count, trim, oldCount);
}

} // namespace

DWORD ReadSharedWatermarks(HANDLE printer, WatermarkRecord** list) {
    if (!list)
        return 0;
    *list = nullptr;
    PrinterDataStore store(printer);
    return ReadSharedWatermarks(store, list);
}

DWORD ReadSharedWatermarks(ValueStore& store, WatermarkRecord** list) {
    return ReadWatermarkList(store, kSharedWatermarksMax, true, list);
}

DWORD ReadUserWatermarks(ValueStore& store, WatermarkRecord** list) {
    return ReadWatermarkList(store, kPersonalWatermarksMax, false, list);
}

DWORD ReadUserWatermarks(LPCWSTR maker, LPCWSTR printerName, WatermarkRecord** list) {
    if (!list)
        return 0;
    *list = nullptr;
    UserKeyStore store;
    if (store.Open(maker, printerName, false) != ERROR_SUCCESS)
        return 0;
    return ReadUserWatermarks(store, list);
}

void FreeWatermarkList(WatermarkRecord* list) {
    LocalFree(list);
}

BOOL WriteWatermarkRecords(ValueStore& store, const WatermarkRecord* records, DWORD count,
                           ListTrim trim, DWORD oldCount) {
    ListItem items[kSharedWatermarksMax];
    if (count > kSharedWatermarksMax) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (DWORD i = 0; i < count; ++i)
        items[i] = {REG_BINARY, reinterpret_cast<const BYTE*>(&records[i]), kRecordSize};
    return WriteNumberedList(store, kWatermarkCountName, kWatermarkPattern, items, count,
                             kRecordSize, trim, oldCount);
}

BOOL WriteSharedWatermarks(LPCWSTR printerName, const WatermarkRecord* records, DWORD count) {
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
    HANDLE printer = nullptr;
    if (!ValidList(records, count, kSharedWatermarksMax) ||
        !OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, &defaults))
        return FALSE;
    PrinterDataStore store(printer);
    BOOL written = WriteWatermarkList(store, records, count, kSharedWatermarksMax, ListTrim::Blank);
    DWORD error = GetLastError();
    ClosePrinter(printer);
    SetLastError(error);
    return written;
}

BOOL WriteUserWatermarks(LPCWSTR maker, LPCWSTR printerName, const WatermarkRecord* records,
                         DWORD count) {
    if (!ValidList(records, count, kPersonalWatermarksMax))
        return FALSE;
    UserKeyStore store;
    if (DWORD result = store.Open(maker, printerName, true)) {
        SetLastError(result);
        return FALSE;
    }
    return WriteWatermarkList(store, records, count, kPersonalWatermarksMax, ListTrim::Delete);
}
