// The exports with which the user-interface plug-in gives a printer its defaults when it is
// upgraded or initialised: the built-in watermarks and the built-in favourite.
#pragma once

#include <windows.h>

// Writes the built-in favourite as the printer's only shared favourite when it has none;
// with a non-zero flag its binding corner is made free (10) unless it is 10 or 11. TRUE when
// the printer has a shared favourite afterwards; FALSE without the right to administer the
// printer or when the write fails.
QD_EXPORT BOOL WINAPI Prc_RegDefEasySet(LPCWSTR printerName, DWORD flag);

// Write the built-in watermarks into the printer's shared list when it holds fewer than
// them. Non-zero on success; 0 when the printer cannot be opened with full access or a write
// fails (the stored list then stays as it was). The printer is closed on every path.
QD_EXPORT int WINAPI Prc_RegDefWMarkA(LPCSTR printerName);
QD_EXPORT int WINAPI Prc_RegDefWMarkW(LPCWSTR printerName);

// The built-in watermarks into the shared list of an open printer, unless its stored count
// is already at least the number of built-ins. The built-ins become the first records; the
// stored records that are not built-ins (by name) follow them, as many as the list holds; a
// stored record that is missing or not 220 bytes is dropped, the others are kept.
// The records are written before the count, values above it are left as they are. FALSE
// when a write fails.
BOOL WriteDefaultWatermarks(HANDLE printer);
