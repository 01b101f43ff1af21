#include "numbered_list.h"

#include "guarded_writes.h"

namespace {

void TrimList(ValueStore& store, LPCWSTR pattern, DWORD count, ListTrim trim, DWORD oldCount) {
    WCHAR name[kValueNameChars];
    for (DWORD number = count + 1; trim != ListTrim::Keep; ++number) {
        if (trim != ListTrim::DeleteUntilMissing && number > oldCount)
            return;
        NumberedValueName(name, pattern, number);
        DWORD result = trim == ListTrim::Blank ? store.Write(name, REG_BINARY, nullptr, 0)
                                               : store.Delete(name);
        if (result != ERROR_SUCCESS && trim == ListTrim::DeleteUntilMissing)
            return;
    }
}

} // namespace

BOOL WriteNumberedList(ValueStore& store, LPCWSTR countName, LPCWSTR pattern, const ListItem* items,
                       DWORD count, DWORD bound, ListTrim trim, DWORD oldCount) {
    GuardedWrites writes(store, count + 1, bound);
    if (!writes.Ready()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    WCHAR name[kValueNameChars];
    for (DWORD i = 0; i < count; ++i) {
        NumberedValueName(name, pattern, i + 1);
        if (DWORD result = writes.Write(name, items[i].type, items[i].data, items[i].size)) {
            SetLastError(result);
            return FALSE;
        }
    }
    if (DWORD result = writes.Write(countName, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                                    sizeof count)) {
        SetLastError(result);
        return FALSE;
    }
    TrimList(store, pattern, count, trim, oldCount);
    return TRUE;
}
