// Reading the spooler's information blocks (job and printer information), which are asked
// for their size first, and taking their texts into fixed fields.
#pragma once

#include "text_cut.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <new>

// One information block: `query`(buffer, size, needed) is called for the size, then for the
// block. Null when the spooler has none (`none` tells this case apart), when there is no
// memory for it, or when it cannot be read.
template <typename Query> std::unique_ptr<BYTE[]> SpoolerInfo(Query query, bool* none = nullptr) {
    DWORD needed = 0;
    query(nullptr, 0, &needed);
    if (none)
        *none = needed == 0;
    if (needed == 0)
        return nullptr;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[needed]);
    if (!buffer || !query(buffer.get(), needed, &needed))
        return nullptr;
    return buffer;
}

// Replaces a UTF-16 field of `capacity` units with a text (null: none), cut without splitting
// a surrogate pair; the rest of the field is zero.
inline void CopyWideField(WCHAR* field, size_t capacity, const WCHAR* text) {
    std::memset(field, 0, capacity * sizeof(WCHAR));
    size_t length = text ? Utf16CutLength(text, lstrlenW(text), capacity - 1) : 0;
    if (length)
        std::memcpy(field, text, length * sizeof(WCHAR));
}
