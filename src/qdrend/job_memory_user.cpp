// The user-mode build keeps a job's identity on the heap, as it keeps its objects.
#include "module_state.h"

void* AllocateJobMemory(size_t size) {
    return AllocateObjectMemory(size);
}

void FreeJobMemory(void* block) {
    FreeObjectMemory(block);
}
