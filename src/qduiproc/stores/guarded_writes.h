// Writes a run of values that together make one stored whole (a favourites blob, a list and
// its count), keeping what each value held before. When a write fails, every value already
// written gets its old content back, so a reader finds the old whole, never a mix of two.
// Itself a store, so that a writer of a list can write through it unchanged.
#pragma once

#include "value_store.h"

#include <initializer_list>

class GuardedWrites final : public ValueStore {
public:
    // Room to keep the old content of `capacity` values of at most `bound` bytes each; an old
    // value larger than that cannot be valid for its reader and is put back as missing.
    GuardedWrites(ValueStore& store, DWORD capacity, DWORD bound);
    ~GuardedWrites() override;
    GuardedWrites(const GuardedWrites&) = delete;
    GuardedWrites& operator=(const GuardedWrites&) = delete;

    // FALSE when the memory to keep the old values could not be had; nothing may be written.
    bool Ready() const { return journal_ != nullptr; }

    // The store's value as it stands now.
    DWORD Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) override;
    // Keeps the value's old content and writes the new one. On a failure (or with no room
    // left to keep the old content) puts back every value written so far and answers the
    // error; later calls then fail at once.
    DWORD Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) override;
    // Keeps the value's old content and deletes it, failing as Write does. A value that is
    // not there answers ERROR_FILE_NOT_FOUND, with nothing written and the run going on.
    DWORD Delete(LPCWSTR name) override;

    // Puts back every value written or deleted so far, when another part of a larger whole
    // failed; later calls then fail at once with ERROR_CANCELLED.
    void RollBack();
    // ERROR_SUCCESS while the run goes on, else the error that ended it.
    DWORD Failure() const { return failure_; }

private:
    struct Entry;
    Entry* EntryAt(DWORD index) const;
    Entry* Keep(LPCWSTR name, DWORD* read);
    DWORD Fail(DWORD error);
    void RestoreAll();

    ValueStore& store_;
    BYTE* journal_ = nullptr;
    DWORD capacity_;
    DWORD bound_;
    SIZE_T stride_ = 0;
    DWORD used_ = 0;
    DWORD failure_ = ERROR_SUCCESS;
};

// Ends a Save that wrote through the runs of guarded writes into the stores. The values
// are the Save's only once on the disk: when the writes succeeded (`written` is
// ERROR_SUCCESS), the stores are flushed in turn, and when a write or a flush failed, every
// run puts back what it wrote, the last run first. The flush of that roll-back, when the
// stores close, cannot change the Save's result: ERROR_SUCCESS, or the error of the write or
// flush that failed.
DWORD FinishSave(DWORD written, std::initializer_list<ValueStore*> stores,
                 std::initializer_list<GuardedWrites*> runs);

// Runs `write`(writes) through a run of guarded writes of the store, room kept for `capacity`
// values of at most `bound` bytes, and flushes the store: TRUE, or FALSE with the error of the
// run or the flush, every value put back.
template <typename Write>
BOOL WriteGuarded(ValueStore& store, DWORD capacity, DWORD bound, Write write) {
    GuardedWrites writes(store, capacity, bound);
    DWORD result = writes.Ready() ? write(writes) : ERROR_NOT_ENOUGH_MEMORY;
    result = FinishSave(result, {&store}, {&writes});
    if (result != ERROR_SUCCESS)
        SetLastError(result);
    return result == ERROR_SUCCESS;
}
