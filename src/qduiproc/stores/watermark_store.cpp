/*
 * Reads and writes the watermark lists, each a count value plus one record per numbered value. The
 * shared list lives in the printer data and is trimmed with blank values. The personal list lives
 * in the user's key and is trimmed by deleting. All writes go through WriteNumberedList, which
 * flushes the store and puts values back on failure.
 */
#include "watermark_store.h"

#include "value_store.h"

#include "settings/checked_size.h"

namespace {

constexpr DWORD kRecordSize = sizeof(WatermarkRecord);

// What a list reader takes as a record value.
enum class RecordRule {
    UpToWhole,   // up to 220 bytes, the rest zero; a missing or longer one discards the list
    WholeOrDrop, // exactly 220 bytes; any other value is left out of the list
};

bool ReadRecord(ValueStore& store, LPCWSTR name, RecordRule rule, WatermarkRecord* record) {
    DWORD type = 0, size = 0;
    // Read refuses a value larger than the record. UpToWhole accepts a shorter one into zeroed
    // memory, so the bytes it does not fill stay zero.
    return store.Read(name, &type, reinterpret_cast<BYTE*>(record), kRecordSize, &size) ==
               ERROR_SUCCESS &&
           (rule == RecordRule::UpToWhole || size == kRecordSize);
}

// Reads at most `most` records; the number of records in the list.
DWORD ReadWatermarkList(ValueStore& store, DWORD most, RecordRule rule, WatermarkRecord** list) {
    DWORD count = 0;
    if (!list || !ReadCountValue(store, kWatermarkCountName, &count))
        return 0;
    // A stored count above the limit is clamped, so at most `most` values are read.
    if (count > most)
        count = most;
    // The extra record means a count of 0 still gets an allocation, and the array always ends in a
    // zeroed record.
    auto* records = static_cast<WatermarkRecord*>(AllocZeroedArray(count + 1, kRecordSize));
    if (!records)
        return 0;
    WCHAR name[kValueNameChars];
    DWORD kept = 0;
    for (DWORD i = 0; i < count; ++i) {
        NumberedValueName(name, kWatermarkPattern, i + 1);
        if (ReadRecord(store, name, rule, &records[kept])) {
            ++kept;
        } else if (rule == RecordRule::WholeOrDrop) {
            // A rejected read may have left part of a value in this slot; zeroing it lets the next
            // record reuse the slot cleanly.
            records[kept] = {};
        } else {
            LocalFree(records);
            // The list is not handed out, so *list keeps what the caller put there.
            return 0;
        }
    }
    *list = records;
    // Dropped records close up: with count 3 and record 2 the wrong size, records 1 and 3 land at
    // indexes 0 and 1, and 2 is returned.
    return kept;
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
    // The old count sets how far trimming reaches; clamping keeps it within the limit, and a
    // missing count gives 0, so nothing is trimmed.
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
    return ReadWatermarkList(store, kSharedWatermarksMax, RecordRule::WholeOrDrop, list);
}

DWORD ReadUserWatermarks(ValueStore& store, WatermarkRecord** list) {
    return ReadWatermarkList(store, kPersonalWatermarksMax, RecordRule::UpToWhole, list);
}

DWORD ReadUserWatermarks(LPCWSTR maker, LPCWSTR printerName, WatermarkRecord** list) {
    if (!list)
        return 0;
    *list = nullptr;
    UserKeyStore store;
    // Without the user's key there is no personal list, and the answer is 0.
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
    // The items array has kSharedWatermarksMax slots, so any larger count is refused before it is
    // filled.
    if (count > kSharedWatermarksMax) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (DWORD i = 0; i < count; ++i)
        items[i] = {REG_BINARY, reinterpret_cast<const BYTE*>(&records[i]), kRecordSize};
    // With a bound of one record, an old value larger than a record is put back as missing if the
    // write fails.
    return WriteNumberedList(store, kWatermarkCountName, kWatermarkPattern, items, count,
                             kRecordSize, trim, oldCount);
}

BOOL WriteSharedWatermarks(LPCWSTR printerName, const WatermarkRecord* records, DWORD count) {
    if (!ValidList(records, count, kSharedWatermarksMax))
        return FALSE;
    // Opening first reports a printer that cannot be administered through the last error, before
    // anything is read or written.
    AdminPrinterStore store(printerName);
    if (DWORD result = store.Open()) {
        SetLastError(result);
        return FALSE;
    }
    // Flushing this store closes its handle, which is what puts the changes on the disk.
    return WriteWatermarkList(store, records, count, kSharedWatermarksMax, ListTrim::Blank);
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
    // The key is created if needed, and the values behind the new end are deleted rather than
    // blanked.
    return WriteWatermarkList(store, records, count, kPersonalWatermarksMax, ListTrim::Delete);
}
