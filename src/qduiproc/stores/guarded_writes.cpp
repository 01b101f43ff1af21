#include "guarded_writes.h"

#include "settings/checked_size.h"

#include <cstring>
#include <iterator>

// The old content of one written value; its bytes follow the entry.
struct GuardedWrites::Entry {
    WCHAR name[kValueNameChars];
    bool present;
    DWORD type;
    DWORD size;
};

namespace {

constexpr SIZE_T RoundUp(SIZE_T n) {
    return (n + 7) & ~SIZE_T{7};
}

} // namespace

GuardedWrites::GuardedWrites(ValueStore& store, DWORD capacity, DWORD bound)
    : store_(store), capacity_(capacity), bound_(bound) {
    SIZE_T stride = 0;
    if (!CheckedBlockSize(1, bound, sizeof(Entry), &stride))
        return;
    stride_ = RoundUp(stride);
    journal_ = static_cast<BYTE*>(AllocZeroedArray(capacity, stride_));
}

GuardedWrites::~GuardedWrites() {
    LocalFree(journal_);
}

GuardedWrites::Entry* GuardedWrites::EntryAt(DWORD index) const {
    return reinterpret_cast<Entry*>(journal_ + index * stride_);
}

DWORD GuardedWrites::Read(LPCWSTR name, DWORD* type, BYTE* data, DWORD room, DWORD* size) {
    return store_.Read(name, type, data, room, size);
}

// The next entry with the value's old content in it, and how reading it went; none, with the
// run ended, when there is no room for it.
GuardedWrites::Entry* GuardedWrites::Keep(LPCWSTR name, DWORD* read) {
    if (!journal_ || used_ == capacity_ || lstrlenW(name) >= kValueNameChars) {
        Fail(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Entry* entry = EntryAt(used_);
    std::memcpy(entry->name, name, (lstrlenW(name) + 1) * sizeof(WCHAR));
    BYTE* old = reinterpret_cast<BYTE*>(entry + 1);
    *read = store_.Read(name, &entry->type, old, bound_, &entry->size);
    entry->present = *read == ERROR_SUCCESS;
    return entry;
}

// Ends the run with the error, every value put back.
DWORD GuardedWrites::Fail(DWORD error) {
    RestoreAll();
    return failure_ = error;
}

DWORD GuardedWrites::Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    if (failure_ != ERROR_SUCCESS)
        return failure_;
    DWORD read = ERROR_SUCCESS;
    if (!Keep(name, &read))
        return failure_;
    if (DWORD result = store_.Write(name, type, data, size))
        return Fail(result);
    ++used_;
    return ERROR_SUCCESS;
}

DWORD GuardedWrites::Delete(LPCWSTR name) {
    if (failure_ != ERROR_SUCCESS)
        return failure_;
    DWORD read = ERROR_SUCCESS;
    if (!Keep(name, &read))
        return failure_;
    // A value too large to keep goes, as it would come back missing anyway.
    if (read != ERROR_SUCCESS && read != ERROR_MORE_DATA)
        return ERROR_FILE_NOT_FOUND;
    if (DWORD result = store_.Delete(name))
        return Fail(result);
    ++used_;
    return ERROR_SUCCESS;
}

void GuardedWrites::RollBack() {
    if (failure_ == ERROR_SUCCESS)
        Fail(ERROR_CANCELLED);
}

// Latest first, so a value written twice ends with its oldest content.
void GuardedWrites::RestoreAll() {
    while (used_ > 0) {
        Entry* entry = EntryAt(--used_);
        if (entry->present)
            store_.Write(entry->name, entry->type, reinterpret_cast<BYTE*>(entry + 1), entry->size);
        else
            store_.Delete(entry->name);
    }
}

DWORD FinishSave(DWORD written, std::initializer_list<ValueStore*> stores,
                 std::initializer_list<GuardedWrites*> runs) {
    DWORD result = written;
    for (ValueStore* store : stores) {
        if (result == ERROR_SUCCESS)
            result = store->Flush();
    }
    if (result != ERROR_SUCCESS) {
        for (auto run = std::rbegin(runs); run != std::rend(runs); ++run)
            (*run)->RollBack();
    }
    return result;
}
