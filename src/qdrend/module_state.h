// Module-wide state of the rendering plug-in: the live plug-in objects and the server locks
// that keep the module loaded, and the counting that keeps every count exact under threads.
#pragma once

#include <windef.h>

// The module's instance handle, kept at process attach (user-mode build only).
extern HINSTANCE ModuleHandle;

// Plug-in objects alive, and IClassFactory::LockServer locks held.
extern LONG ObjectCount;
extern LONG ServerLockCount;

// Changes a count atomically and returns its value right after this change: interlocked
// operations in the user-mode build, the module semaphore in the kernel-mode build.
LONG IncrementCount(LONG* count);
LONG DecrementCount(LONG* count);
LONG ReadCount(LONG* count);

// Reports an error through the thread's last error in the user-mode build; the kernel-mode
// build has no last error and reports nothing.
void ReportError(DWORD error);

// Zeroed memory for the module's objects and per-device states, null when there is none: the
// process heap in the user-mode build, engine pool memory tagged "Doem" in the kernel-mode
// build.
void* AllocateObjectMemory(size_t size);
void FreeObjectMemory(void* block);

// Zeroed memory for the identity of a job, gathered at the beginning of its stream, null when
// there is none: the process heap in the user-mode build, engine pool memory tagged "Dal0"
// in the kernel-mode build.
void* AllocateJobMemory(size_t size);
void FreeJobMemory(void* block);
