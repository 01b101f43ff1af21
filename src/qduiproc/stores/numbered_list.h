// Lists kept as a count value and values numbered from 1 ("WMInfoCnt" with "WaterMark%d",
// "EasySetOrderCnt" with "EasySetOrder%02d").
#pragma once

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
    DeleteUntilMissing // numbers from count + 1 are deleted until one is missing
};

// Writes the items under the numbers 1 to count, then the count (REG_DWORD), then trims. The
// count is written last, so until it is the stored list is the old one: a failure before it
// puts back the old items (each at most `bound` bytes) and answers FALSE. A failure while
// trimming leaves values that no reader takes, behind the new count.
BOOL WriteNumberedList(ValueStore& store, LPCWSTR countName, LPCWSTR pattern, const ListItem* items,
                       DWORD count, DWORD bound, ListTrim trim, DWORD oldCount);
