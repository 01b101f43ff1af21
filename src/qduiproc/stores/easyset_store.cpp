/*
 * Moves one kind of favourites between a store and a list as one fixed-size blob split over
 * numbered values. Reading joins the values back into a zeroed blob and hands its records to
 * AppendEasySet. Writing goes the other way: CollectEasySetBlob packs the list into a blob, and
 * WriteEasySetBlob cuts it into values through a run of guarded writes.
 */
#include "easyset_store.h"

#include "guarded_writes.h"

#include <cstring>

namespace {

constexpr WCHAR kValuePattern[] = u"EasySet%03d";
constexpr DWORD kBlobBytes = sizeof(EasySetBlob);
// The blob needs exactly kEasySetValues values: 116 values of 1024 bytes fall short of it, and 117
// values reach it.
static_assert((kEasySetValues - 1) * kEasySetValueBytes < kBlobBytes &&
              kEasySetValues * kEasySetValueBytes >= kBlobBytes);

EasySetBlob* AllocBlob() {
    // LPTR zeroes the memory, so a new blob starts with Count 0 and no records.
    return static_cast<EasySetBlob*>(LocalAlloc(LPTR, kBlobBytes));
}

// Reads the values in order, each offered the bytes still missing (at most 1024), until one
// cannot be read; TRUE when they filled the blob exactly.
bool ReadBlob(ValueStore& store, EasySetBlob* blob) {
    BYTE* bytes = reinterpret_cast<BYTE*>(blob);
    DWORD filled = 0;
    WCHAR name[kValueNameChars];
    // Only the total matters, not how the bytes are split among the values. A missing value ends
    // the loop early. So does a value larger than the room, which Read refuses with
    // ERROR_MORE_DATA. Either way the blob stays short and is rejected.
    for (DWORD number = 1; number <= kEasySetValues; ++number) {
        DWORD room = kBlobBytes - filled;
        if (room > kEasySetValueBytes)
            room = kEasySetValueBytes;
        NumberedValueName(name, kValuePattern, number);
        DWORD type = 0, size = 0;
        if (store.Read(name, &type, bytes + filled, room, &size) != ERROR_SUCCESS)
            break;
        filled += size;
    }
    return filled == kBlobBytes;
}

void ParseBlob(const EasySetBlob* blob, int32_t kind, EasySetList* list) {
    // A stored Count above kEasySetSlots is clamped, so the loop never indexes past Records.
    DWORD count = blob->Count < kEasySetSlots ? blob->Count : kEasySetSlots;
    for (DWORD i = 0; i < count; ++i) {
        // Once AppendEasySet refuses a record, none of the later records are appended.
        if (!AppendEasySet(list, &blob->Records[i], kind))
            return;
    }
}

} // namespace

void ReadEasySets(ValueStore& store, int32_t kind, EasySetList* list) {
    if (!list)
        return;
    EasySetBlob* blob = AllocBlob();
    // A failed allocation leaves blob null; LocalFree accepts null, so the single free below
    // covers both paths.
    if (blob && ReadBlob(store, blob))
        ParseBlob(blob, kind, list);
    LocalFree(blob);
}

void ReadSharedEasySets(HANDLE printer, EasySetList* list) {
    PrinterDataStore store(printer);
    ReadEasySets(store, kEasySetShared, list);
}

void ReadPersonalEasySets(LPCWSTR maker, LPCWSTR printerName, EasySetList* list) {
    UserKeyStore store;
    // The key is only opened, not created, so a user without a key gets no personal favourites.
    if (store.Open(maker, printerName, false) == ERROR_SUCCESS)
        ReadEasySets(store, kEasySetPersonal, list);
}

DWORD WriteEasySetBlob(GuardedWrites& writes, const EasySetBlob* blob) {
    if (!blob)
        return ERROR_INVALID_PARAMETER;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(blob);
    WCHAR name[kValueNameChars];
    // The value numbers advance with the offset: 0 and 1024 give EasySet001 and EasySet002, and
    // the last value holds the bytes left over.
    for (DWORD offset = 0, number = 1; offset < kBlobBytes; offset += kEasySetValueBytes) {
        DWORD size = kBlobBytes - offset;
        if (size > kEasySetValueBytes)
            size = kEasySetValueBytes;
        NumberedValueName(name, kValuePattern, number++);
        if (DWORD result = writes.Write(name, REG_BINARY, bytes + offset, size))
            return result;
    }
    return ERROR_SUCCESS;
}

BOOL WriteEasySetBlob(ValueStore& store, const EasySetBlob* blob) {
    // The run keeps up to 1024 bytes of old content for each of the 117 values; a flush failure
    // also puts them back.
    return WriteGuarded(store, kEasySetValues, kEasySetValueBytes,
                        [&](GuardedWrites& writes) { return WriteEasySetBlob(writes, blob); });
}

BOOL WriteSharedEasySetBlob(HANDLE printer, const EasySetBlob* blob) {
    PrinterDataStore store(printer);
    return WriteEasySetBlob(store, blob);
}

DWORD CollectEasySetBlob(const EasySetList* list, int32_t kind, EasySetBlob** blob) {
    *blob = nullptr;
    if (!list)
        return ERROR_INVALID_PARAMETER;
    EasySetBlob* collected = AllocBlob();
    if (!collected)
        return ERROR_NOT_ENOUGH_MEMORY;
    for (EasySetNode* node = GetFirstEasySet(list); node; node = node->Next) {
        if (node->Kind != kind)
            continue;
        // A full blob with another matching node means the kind cannot fit, so the partial blob is
        // freed rather than returned truncated.
        if (collected->Count == kEasySetSlots) {
            LocalFree(collected);
            return ERROR_INVALID_PARAMETER;
        }
        EasySetRecord& record = collected->Records[collected->Count++];
        std::memcpy(&record, &node->Record, sizeof record);
        // Only the copy is blanked; the node in the list keeps its passwords.
        if (kind == kEasySetShared)
            BlankPasswordFields(&record.Settings);
    }
    *blob = collected;
    return ERROR_SUCCESS;
}
