// The answers to the operating system's device-capability questions (the DC_ indexes), from
// the capability tables and a settings record.
#pragma once

#include <common/doc_settings.h>
#include <windows.h>

// With a null output the number of entries, with an output buffer the entries and the same
// number; -1 for a null DEVMODE or record, an index (its low 16 bits) outside 1..35, or a
// capability not offered. The record is never changed.
QD_EXPORT LONG WINAPI Prc_DeviceCapabilities(const DEVMODEW* devmode, const DocSettings* record,
                                             void* reserved, DWORD index, void* output);
