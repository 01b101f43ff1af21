// The walk of a device table by row number (overlay forms, colour profiles): each row's name
// columns and its filter column, rows kept in the lists whose filter values they match.
#pragma once

#include "mib_query.h"

constexpr int kMaxFilters = 3;

// A growing array of name entries in local memory.
class NameList {
public:
    NameList() = default;
    ~NameList();
    NameList(const NameList&) = delete;
    NameList& operator=(const NameList&) = delete;
    BOOL Append(const MibNameEntry& entry);
    DWORD count() const { return count_; }
    const MibNameEntry* entries() const { return entries_; }

private:
    MibNameEntry* entries_ = nullptr;
    DWORD count_ = 0;
    DWORD room_ = 0;
};

// Walks rows 1 to 32767 until a row's columnB is empty, appending each row to lists[f] for
// every filter f it matches. FALSE when a request or an allocation fails.
BOOL WalkNameTable(const MibSession& session, const char* columnA, const char* columnB,
                   const MibFilter* filters, int filterCount, NameList* lists);
