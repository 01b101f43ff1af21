// The user-mode counts, last error and memory of a COM module: interlocked operations, the
// thread's last error and the heap.
#include "com_module.h"

#include <windows.h>

#include <cstring>
#include <new>

LONG IncrementCount(LONG* count) {
    return InterlockedIncrement(count);
}

LONG DecrementCount(LONG* count) {
    return InterlockedDecrement(count);
}

LONG ReadCount(LONG* count) {
    return InterlockedCompareExchange(count, 0, 0);
}

void ReportError(DWORD error) {
    SetLastError(error);
}

void* AllocateObjectMemory(size_t size) {
    void* memory = ::operator new(size, std::nothrow);
    if (memory)
        std::memset(memory, 0, size);
    return memory;
}

void FreeObjectMemory(void* block) {
    ::operator delete(block);
}
