// Writes a run of values that together make one stored whole (a favourites blob, a list and
// its count), keeping what each value held before. When a write fails, every value already
// written gets its old content back, so a reader finds the old whole, never a mix of two.
#pragma once

#include "value_store.h"

class GuardedWrites {
public:
    // Room to keep the old content of `capacity` values of at most `bound` bytes each; an old
    // value larger than that cannot be valid for its reader and is put back as missing.
    GuardedWrites(ValueStore& store, DWORD capacity, DWORD bound);
    ~GuardedWrites();
    GuardedWrites(const GuardedWrites&) = delete;
    GuardedWrites& operator=(const GuardedWrites&) = delete;

    // FALSE when the memory to keep the old values could not be had; nothing may be written.
    bool Ready() const { return journal_ != nullptr; }

    // Keeps the value's old content and writes the new one. On a failure (or with no room
    // left to keep the old content) puts back every value written so far and answers the
    // error; later calls then fail at once.
    DWORD Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size);

private:
    struct Entry;
    Entry* EntryAt(DWORD index) const;
    void RestoreAll();

    ValueStore& store_;
    BYTE* journal_ = nullptr;
    DWORD capacity_;
    DWORD bound_;
    SIZE_T stride_ = 0;
    DWORD used_ = 0;
    DWORD failure_ = ERROR_SUCCESS;
};
