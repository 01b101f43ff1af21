// The public DEVMODE as it comes from applications: only the fields that lie inside the
// size it declares (dmSize) are read or written.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr bool DevModeCovers(const DEVMODEW* devmode, size_t offset, size_t size) {
    return offset + size <= devmode->dmSize;
}

// Whether the DEVMODE's declared size covers the field.
#define DEVMODE_HAS(devmode, field)                                                                \
    DevModeCovers(devmode, offsetof(DEVMODEW, field), sizeof(DEVMODEW::field))
