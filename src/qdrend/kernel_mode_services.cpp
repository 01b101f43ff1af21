// The kernel-mode build's counts (under the module semaphore, each new value taken while the
// semaphore is held, so two racing releases can never both see zero), its memory (engine
// pool) and its silence about errors.
#include "module_semaphore.h"
#include "module_state.h"

#include <winddi.h>

namespace {

HSEMAPHORE moduleSemaphore = nullptr;

constexpr ULONG kObjectTag = 'D' | 'o' << 8 | 'e' << 16 | static_cast<ULONG>('m') << 24;
constexpr ULONG kJobTag = 'D' | 'a' << 8 | 'l' << 16 | static_cast<ULONG>('0') << 24;

template <typename Change> LONG Locked(LONG* count, Change change) {
    EngAcquireSemaphore(moduleSemaphore);
    LONG value = change(*count);
    EngReleaseSemaphore(moduleSemaphore);
    return value;
}

} // namespace

BOOL CreateModuleSemaphore() {
    moduleSemaphore = EngCreateSemaphore();
    return moduleSemaphore != nullptr;
}

void DeleteModuleSemaphore() {
    EngDeleteSemaphore(moduleSemaphore);
    moduleSemaphore = nullptr;
}

LONG IncrementCount(LONG* count) {
    return Locked(count, [](LONG& value) { return ++value; });
}

LONG DecrementCount(LONG* count) {
    return Locked(count, [](LONG& value) { return --value; });
}

LONG ReadCount(LONG* count) {
    return Locked(count, [](LONG& value) { return value; });
}

void ReportError(DWORD) {}

void* AllocateObjectMemory(size_t size) {
    return EngAllocMem(FL_ZERO_MEMORY, static_cast<ULONG>(size), kObjectTag);
}

void FreeObjectMemory(void* block) {
    EngFreeMem(block);
}

void* AllocateJobMemory(size_t size) {
    return EngAllocMem(FL_ZERO_MEMORY, static_cast<ULONG>(size), kJobTag);
}

void FreeJobMemory(void* block) {
    EngFreeMem(block);
}

// Called when a pure virtual function is reached, which cannot happen with complete objects;
// the kernel-mode build has no C++ runtime library to provide it.
extern "C" void __cxa_pure_virtual() {
    __builtin_trap();
}
