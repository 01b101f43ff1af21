#include "guarded_writes.h"

#include "settings/checked_size.h"

#include <cstring>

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

DWORD GuardedWrites::Write(LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    if (failure_ != ERROR_SUCCESS)
        return failure_;
    if (!journal_ || used_ == capacity_ || lstrlenW(name) >= kValueNameChars) {
        RestoreAll();
        return failure_ = ERROR_NOT_ENOUGH_MEMORY;
    }
    Entry* entry = EntryAt(used_);
    std::memcpy(entry->name, name, (lstrlenW(name) + 1) * sizeof(WCHAR));
    BYTE* old = reinterpret_cast<BYTE*>(entry + 1);
    entry->present = store_.Read(name, &entry->type, old, bound_, &entry->size) == ERROR_SUCCESS;
    DWORD result = store_.Write(name, type, data, size);
    if (result != ERROR_SUCCESS) {
        RestoreAll();
        return failure_ = result;
    }
    ++used_;
    return result;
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
