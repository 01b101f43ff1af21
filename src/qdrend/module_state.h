// Module-wide state of the rendering plug-in: its instance handle, and the counts, counting,
// memory and error reporting that its COM objects use (interlocked operations, the heap and
// the last error in the user-mode build; the module semaphore and engine pool memory tagged
// "Doem", without a last error, in the kernel-mode build).
#pragma once

#include "common/com_module.h"

#include <windef.h>

// The module's instance handle, kept at process attach (user-mode build only).
extern HINSTANCE ModuleHandle;

// Zeroed memory for the identity of a job, gathered at the beginning of its stream, null when
// there is none: the process heap in the user-mode build, engine pool memory tagged "Dal0"
// in the kernel-mode build.
void* AllocateJobMemory(size_t size);
void FreeJobMemory(void* block);
