// The favourites of one kind in storage: a 119524-byte blob cut into the values "EasySet001"
// to "EasySet117" (1024 bytes each, the last 740), in the printer data for the shared
// favourites and in the user's key for the personal ones.
#pragma once

#include "easyset_list.h"
#include "guarded_writes.h"
#include "value_store.h"

inline constexpr DWORD kEasySetValues = 117;
inline constexpr DWORD kEasySetValueBytes = 1024;

// Append the favourites of the store to the list, shared (kind 0) or personal (kind 1). A
// blob whose values do not add up to exactly 119524 bytes gives nothing; parsing stops at
// the first record that is not valid.
void ReadSharedEasySets(HANDLE printer, EasySetList* list);
void ReadPersonalEasySets(LPCWSTR maker, LPCWSTR printerName, EasySetList* list);
// The same from the values of any store, as favourites of the kind.
void ReadEasySets(ValueStore& store, int32_t kind, EasySetList* list);

// Write the 117 values of a blob. On a failure the values already written get their old
// content back, so the stored blob stays the old one; FALSE then.
BOOL WriteSharedEasySetBlob(HANDLE printer, const EasySetBlob* blob);
// The same into any store.
BOOL WriteEasySetBlob(ValueStore& store, const EasySetBlob* blob);
// The same through a run of guarded writes that may hold more: ERROR_SUCCESS, or the error
// that ended the run (every value of the run put back).
DWORD WriteEasySetBlob(GuardedWrites& writes, const EasySetBlob* blob);

// The list's favourites of one kind in a new blob (LocalFree): ERROR_SUCCESS, or
// ERROR_INVALID_PARAMETER when there is no list or the kind has more than 30 favourites,
// ERROR_NOT_ENOUGH_MEMORY. Shared favourites are stored without their password fields,
// which every user of the printer could read.
DWORD CollectEasySetBlob(const EasySetList* list, int32_t kind, EasySetBlob** blob);
