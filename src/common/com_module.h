// What a COM module gives its objects: the counts that keep it loaded (live objects and
// server locks), counting that stays exact under threads, its object memory and its way of
// reporting errors. Each module defines the counts; each build provides the functions
// (interlocked operations, the heap and the last error in user mode).
#pragma once

#include <windef.h>

#include <cstddef>

// Objects alive, and IClassFactory::LockServer locks held.
extern LONG ObjectCount;
extern LONG ServerLockCount;

// Changes a count atomically and returns its value right after this change.
LONG IncrementCount(LONG* count);
LONG DecrementCount(LONG* count);
LONG ReadCount(LONG* count);

// Reports an error through the thread's last error where the build has one.
void ReportError(DWORD error);

// Zeroed memory for the module's objects, null when there is none.
void* AllocateObjectMemory(size_t size);
void FreeObjectMemory(void* block);
