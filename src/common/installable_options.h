// Installable options asked of the PostScript driver directly: any feature's option keyword,
// and the duplex unit and the hard disk.
#pragma once

#include <windows.h>

#include <prcomoem.h>

// The size of the buffer every caller hands DrvGetDriverSetting.
inline constexpr DWORD kDriverSettingBytes = 20;

// The driver's option keyword for the feature, always terminated inside the buffer; empty
// when there is no interface or the driver wrote nothing (an unknown feature, a keyword
// longer than the buffer).
void ReadDriverSetting(PVOID driverContext, IPrintOemDriverUI* driver, const char* feature,
                       char (&answer)[kDriverSettingBytes]);

// FALSE only when the driver answers "None" or "False" for "OptionalDuplexer" (exact
// words); a failed query, any other answer and a missing interface count as installed.
BOOL QueryOptionalDuplexer(PVOID driverContext, IPrintOemDriverUI* driver);
// TRUE only when the driver answers "True" for "HardDisk"; FALSE without the interface.
BOOL QueryHardDisk(PVOID driverContext, IPrintOemDriverUI* driver);
