// The user-mode build's counts, last error and memory (the process heap for objects and job
// identities alike).
#include "module_state.h"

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

void* AllocateJobMemory(size_t size) {
    return AllocateObjectMemory(size);
}

void FreeJobMemory(void* block) {
    FreeObjectMemory(block);
}
