// The handle the spooler holds for each job QDSPLUM hooks: allocated at the start of the
// document, handed back with every later call, freed at its close. Only handles this module
// gave out and has not yet freed are accepted.
#pragma once

#include <windows.h>

// The bytes "GSRD" at the start of every live handle.
inline constexpr DWORD kSplJobSignature = 'G' | ('S' << 8) | ('R' << 16) | ('D' << 24);

struct SplJobHandle {
    DWORD Signature;
    HANDLE Printer;
    DWORD JobId;
    HANDLE InfoFile; // the job-information file while the document start writes it, else null
    SplJobHandle* NextLive; // the chain of the module's live handles
};

// A new handle for a job of a printer; null when it cannot be allocated.
SplJobHandle* NewSplJobHandle(HANDLE printer, DWORD jobId);
// The live handle behind a spooler's handle; null, with ERROR_INVALID_HANDLE, for any other.
SplJobHandle* LiveSplJobHandle(HANDLE handle);
// Frees a live handle; FALSE, with ERROR_INVALID_HANDLE, for any other.
BOOL FreeSplJobHandle(HANDLE handle);
