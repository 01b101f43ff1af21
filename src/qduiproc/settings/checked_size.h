// Sizes of blocks whose element counts come from storage: the arithmetic is checked, so a
// count that would overflow gives no block instead of a small one.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// count x size bytes plus `extra`; FALSE when that does not fit a SIZE_T.
inline BOOL CheckedBlockSize(SIZE_T count, SIZE_T size, SIZE_T extra, SIZE_T* total) {
    SIZE_T product = 0;
    if (__builtin_mul_overflow(count, size, &product) ||
        __builtin_add_overflow(product, extra, total))
        return FALSE;
    return TRUE;
}

// A zeroed block of count x size bytes, or null when the size overflows or memory runs out.
inline void* AllocZeroedArray(SIZE_T count, SIZE_T size) {
    SIZE_T total = 0;
    if (!CheckedBlockSize(count, size, 0, &total)) {
        SetLastError(ERROR_ARITHMETIC_OVERFLOW);
        return nullptr;
    }
    return LocalAlloc(LPTR, total ? total : 1);
}

// Gives a block of AllocZeroedArray back.
struct LocalBlockFree {
    void operator()(void* block) const { LocalFree(block); }
};

// An owned AllocZeroedArray of `count` elements of a type that zero bytes make a value of.
template <typename T> using ZeroedArray = std::unique_ptr<T[], LocalBlockFree>;
template <typename T> ZeroedArray<T> NewZeroedArray(SIZE_T count) {
    static_assert(std::is_trivially_default_constructible_v<T> &&
                  std::is_trivially_destructible_v<T>);
    return ZeroedArray<T>(static_cast<T*>(AllocZeroedArray(count, sizeof(T))));
}
