// Lists kept as a count value and values numbered from 1 ("WMInfoCnt" with "WaterMark%d",
// "EasySetOrderCnt" with "EasySetOrder%02d").
#pragma once

#include "guarded_writes.h"
#include "value_store.h"

struct ListItem {
    DWORD type;
    const BYTE* data;
    DWORD size;
};

// What becomes of the old values behind the new end of the list.
enum class ListTrim {
    Keep,              // left as they are
    Blank,             // numbers count + 1 to the old count become empty binary values
    Delete,            // numbers count + 1 to the old count are deleted
    DeleteUntilMissing // numbers count + 1 to the old count are deleted until one is missing
};

// Writes the items under the numbers 1 to count, then the count (REG_DWORD), then trims, and
// flushes the store. The count is written last, so until it is the stored list is the old
// one: a failure before it, or of the flush, puts back the old items (each at most `bound`
// bytes) and every value trimmed, and answers FALSE with the error. A write that fails while
// trimming puts back what the trim changed and leaves the new list, whose reader takes no
// value behind its count.
BOOL WriteNumberedList(ValueStore& store, LPCWSTR countName, LPCWSTR pattern, const ListItem* items,
                       DWORD count, DWORD bound, ListTrim trim, DWORD oldCount);

// The items and the count as above, through a run of guarded writes that may hold more;
// ERROR_SUCCESS, or the error of the write that failed (the run put back then).
DWORD WriteNumberedItems(GuardedWrites& writes, LPCWSTR countName, LPCWSTR pattern,
                         const ListItem* items, DWORD count);
// Trims the values behind a list of `count` items in the store (a run of guarded writes
// keeps what it deletes, to put it back with the list).
void TrimList(ValueStore& store, LPCWSTR pattern, DWORD count, ListTrim trim, DWORD oldCount);
