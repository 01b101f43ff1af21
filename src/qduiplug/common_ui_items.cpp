/*
 * Prepares common-UI option items: it zero-fills an item array and sets each item's size,
 * allocates an option type together with its parameter array from the given heap, and loads a
 * string resource into a heap buffer trimmed to the string's length.
 */
#include "common_ui_items.h"

#include <cstring>

namespace {

constexpr int kStringChars = 260;

} // namespace

void InitOptItems(POPTITEM items, DWORD count) {
    if (!items)
        return;
    std::memset(items, 0, count * sizeof(OPTITEM));
    for (DWORD i = 0; i < count; ++i) {
        items[i].cbSize = sizeof(OPTITEM);
        items[i].DMPubID = DMPUB_NONE;
    }
}

POPTTYPE MakeOptType(HANDLE heap, WORD count) {
    auto* type = static_cast<POPTTYPE>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(OPTTYPE)));
    if (!type)
        return nullptr;
    auto* params =
        static_cast<POPTPARAM>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(OPTPARAM) * count));
    if (!params) {
        HeapFree(heap, 0, type);
        return nullptr;
    }
    type->cbSize = sizeof(OPTTYPE);
    type->Count = count;
    type->pOptParam = params;
    for (WORD i = 0; i < count; ++i)
        params[i].cbSize = sizeof(OPTPARAM);
    return type;
}

LPWSTR LoadHeapString(HANDLE heap, HMODULE module, UINT id) {
    if (!module)
        return nullptr;
    auto* text =
        static_cast<LPWSTR>(HeapAlloc(heap, HEAP_ZERO_MEMORY, kStringChars * sizeof(WCHAR)));
    if (!text)
        return nullptr;
    // LoadStringW fills at most 260 characters, the terminator included; for a 5-character string
    // the buffer is then shrunk to 6 WCHARs (12 bytes).
    int length = LoadStringW(module, id, text, kStringChars);
    if (length <= 0) {
        HeapFree(heap, 0, text);
        return nullptr;
    }
    void* shrunk = HeapReAlloc(heap, 0, text, (length + 1) * sizeof(WCHAR));
    // When the shrink fails, the full 260-character block is still valid and is returned instead.
    return shrunk ? static_cast<LPWSTR>(shrunk) : text;
}
