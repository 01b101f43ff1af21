// The exports that keep the public DEVMODE and the private settings record consistent:
// reset, merge of a DEVMODE's choices into the record, and the update of the public part
// from the record. `reserved` arguments are ignored.
#pragma once

#include <common/device_options.h>
#include <common/doc_settings.h>
#include <windows.h>

// Defaults into the record when given; then, when both are given, the public part from it.
// Returns 1.
QD_EXPORT int WINAPI Prc_ResetDocDMode(DEVMODEW* devmode, DocSettings* record, void* reserved,
                                       LPCWSTR printerName);
// Takes the choices of `in` (by its dmFields) into the record, then updates `out` from the
// record. The duplex choice needs the installed options to show a duplex unit. Returns the
// address of out's form name.
QD_EXPORT LPWSTR WINAPI Prc_MergeDMode(DEVMODEW* out, DocSettings* record, void* reserved,
                                       const DEVMODEW* in, LPCWSTR printerName,
                                       const DeviceOptions* options);
// Writes the public fields from the record, dmFields unchanged. Returns the address of the
// DEVMODE's form name.
QD_EXPORT LPWSTR WINAPI Prc_UpdateCmnDModeArea(DEVMODEW* devmode, DocSettings* record,
                                               void* reserved, LPCWSTR printerName);
// The settings library's version number, 562.
QD_EXPORT int WINAPI Prc_GetDriverVersion();
// Changes nothing.
QD_EXPORT void WINAPI Prc_NormalizeDMode(DEVMODEW* devmode, DocSettings* record, void* reserved,
                                         void* reserved2);
// 1, the number of resolutions offered.
QD_EXPORT int WINAPI GetFormFileName();
