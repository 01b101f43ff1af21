/*
 * Writes a numbered list through two guarded runs. One holds the items and the count, the other
 * holds the trimmed values. FinishSave then flushes the store and, on failure, rolls back the trim
 * run before the list run.
 */
#include "numbered_list.h"

void TrimList(ValueStore& store, LPCWSTR pattern, DWORD count, ListTrim trim, DWORD oldCount) {
    WCHAR name[kValueNameChars];
    // With count 2 and oldCount 5 the loop visits numbers 3, 4 and 5; with Keep it visits none.
    for (DWORD number = count + 1; trim != ListTrim::Keep && number <= oldCount; ++number) {
        NumberedValueName(name, pattern, number);
        DWORD result = trim == ListTrim::Blank ? store.Write(name, REG_BINARY, nullptr, 0)
                                               : store.Delete(name);
        // Delete goes on past a failed delete; DeleteUntilMissing stops at the first one, which
        // can be the ERROR_FILE_NOT_FOUND of a missing value.
        if (result != ERROR_SUCCESS && trim == ListTrim::DeleteUntilMissing)
            return;
    }
}

DWORD WriteNumberedItems(GuardedWrites& writes, LPCWSTR countName, LPCWSTR pattern,
                         const ListItem* items, DWORD count) {
    WCHAR name[kValueNameChars];
    for (DWORD i = 0; i < count; ++i) {
        NumberedValueName(name, pattern, i + 1);
        if (DWORD result = writes.Write(name, items[i].type, items[i].data, items[i].size))
            return result;
    }
    return writes.Write(countName, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
}

BOOL WriteNumberedList(ValueStore& store, LPCWSTR countName, LPCWSTR pattern, const ListItem* items,
                       DWORD count, DWORD bound, ListTrim trim, DWORD oldCount) {
    GuardedWrites list(store, count + 1, bound);
    // The trim run needs room only for the numbers behind the new end, and none when nothing is
    // trimmed.
    GuardedWrites trimmed(store, trim != ListTrim::Keep && oldCount > count ? oldCount - count : 0,
                          bound);
    DWORD result = list.Ready() && trimmed.Ready() ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
    if (result == ERROR_SUCCESS)
        result = WriteNumberedItems(list, countName, pattern, items, count);
    if (result == ERROR_SUCCESS)
        TrimList(trimmed, pattern, count, trim, oldCount);
    result = FinishSave(result, {&store}, {&list, &trimmed});
    if (result != ERROR_SUCCESS)
        SetLastError(result);
    return result == ERROR_SUCCESS;
}
