// The display order of a sheet's favourites, kept in the user's key: "EasySetOrderCnt" and
// one "EasySetOrder%02d" per entry, each the text "<kind>,<name>".
#pragma once

#include "easyset_list.h"
#include "guarded_writes.h"
#include "value_store.h"

inline constexpr DWORD kEasySetOrderEntries = 50;

#pragma pack(push, 1)
struct EasySetOrderEntry {
    char Name[kEasySetNameBytes]; // system code page, zero-terminated
    int32_t Kind;
};
struct EasySetOrderList {
    uint32_t Count;
    EasySetOrderEntry Entries[kEasySetOrderEntries];
};
#pragma pack(pop)

// Reads the saved order; entries that cannot be read or are malformed are skipped, and at
// most 50 values are looked at. A missing key or count leaves the order empty.
void ReadEasySetOrder(LPCWSTR maker, LPCWSTR printerName, EasySetOrderList* order);
// The same from the values of any store.
void ReadEasySetOrder(ValueStore& store, EasySetOrderList* order);
// Writes the entries into the store, then the count, then deletes the entries behind the new
// end (up to the 50th). A failure puts every value back, so the stored order stays the old
// one; FALSE then.
BOOL WriteEasySetOrder(ValueStore& store, const EasySetOrderList* order);
// The values one order takes in a run of guarded writes: the entries or the deletions behind
// them, and the count.
inline constexpr DWORD kEasySetOrderWrites = kEasySetOrderEntries + 1;
// The same through a run of guarded writes that may hold more: ERROR_SUCCESS, or the error
// that ended the run (every value of the run put back).
DWORD WriteEasySetOrder(GuardedWrites& writes, const EasySetOrderList* order);
// The order of the list's nodes (the first 50).
void CollectEasySetOrder(const EasySetList* list, EasySetOrderList* order);
// Puts the nodes that the order names (by exact name and kind) first, in its order; the
// others follow in their old order. The current node stays current.
void ReorderEasySets(const EasySetOrderList* order, EasySetList* list);
