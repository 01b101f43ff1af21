// Two installable options asked of the PostScript driver directly: the duplex unit and the
// hard disk.
#pragma once

#include <windows.h>

#include <prcomoem.h>

// FALSE only when the driver answers "None" or "False" for "OptionalDuplexer" (exact
// words); a failed query, any other answer and a missing interface count as installed.
BOOL QueryOptionalDuplexer(PVOID driverContext, IPrintOemDriverUI* driver);
// TRUE only when the driver answers "True" for "HardDisk"; FALSE without the interface.
BOOL QueryHardDisk(PVOID driverContext, IPrintOemDriverUI* driver);
