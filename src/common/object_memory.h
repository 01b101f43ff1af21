// Objects placed in the module's object memory.
#pragma once

#include "com_module.h"

#include <new>
#include <utility>

// Returns null, constructing nothing, when AllocateObjectMemory gives no memory.
template <typename T, typename... Args> T* NewObject(Args&&... args) {
    void* memory = AllocateObjectMemory(sizeof(T));
    return memory ? new (memory) T(std::forward<Args>(args)...) : nullptr;
}

// Null is ignored. The destructor runs before FreeObjectMemory, so only objects from NewObject
// belong here.
template <typename T> void DeleteObject(T* object) {
    if (!object)
        return;
    object->~T();
    FreeObjectMemory(object);
}
