// The kernel-mode build's module semaphore, which guards every count of the module: created
// when the module initialises, deleted when it goes.
#pragma once

#include <windef.h>

BOOL CreateModuleSemaphore();
void DeleteModuleSemaphore();
