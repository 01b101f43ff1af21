// Kernel-mode services beside the graphics engine: status codes and the registry query that a
// kernel-mode driver reads machine settings with.
#pragma once

#include "windef.h"
#include "winreg.h"

typedef LONG NTSTATUS;

#define NT_SUCCESS(status) (((NTSTATUS)(status)) >= 0)
#define STATUS_SUCCESS ((NTSTATUS)0x00000000L)
#define STATUS_INVALID_PARAMETER ((NTSTATUS)0xC000000DL)
#define STATUS_BUFFER_TOO_SMALL ((NTSTATUS)0xC0000023L)
#define STATUS_OBJECT_NAME_NOT_FOUND ((NTSTATUS)0xC0000034L)
#define STATUS_IO_TIMEOUT ((NTSTATUS)0xC00000B5L)
#define STATUS_NOT_SUPPORTED ((NTSTATUS)0xC00000BBL)
#define STATUS_REGISTRY_CORRUPT ((NTSTATUS)0xC000014CL)

// Where a query's path starts: RTL_REGISTRY_ABSOLUTE takes a full "\Registry\Machine\..." path.
#define RTL_REGISTRY_ABSOLUTE 0

// Query table flags.
#define RTL_QUERY_REGISTRY_SUBKEY 0x00000001
#define RTL_QUERY_REGISTRY_TOPKEY 0x00000002
#define RTL_QUERY_REGISTRY_REQUIRED 0x00000004
#define RTL_QUERY_REGISTRY_NOVALUE 0x00000008
#define RTL_QUERY_REGISTRY_NOEXPAND 0x00000010
#define RTL_QUERY_REGISTRY_DIRECT 0x00000020
#define RTL_QUERY_REGISTRY_DELETE 0x00000040

// Called with each value a table entry names; a failure status ends the query with it.
typedef NTSTATUS(APIENTRY* PRTL_QUERY_REGISTRY_ROUTINE)(PWSTR ValueName, ULONG ValueType,
                                                        PVOID ValueData, ULONG ValueLength,
                                                        PVOID Context, PVOID EntryContext);

// One entry per value; the table ends with an entry whose QueryRoutine and Name are both null.
typedef struct _RTL_QUERY_REGISTRY_TABLE {
    PRTL_QUERY_REGISTRY_ROUTINE QueryRoutine;
    ULONG Flags;
    PWSTR Name;
    PVOID EntryContext;
    ULONG DefaultType;
    PVOID DefaultData;
    ULONG DefaultLength;
} RTL_QUERY_REGISTRY_TABLE, *PRTL_QUERY_REGISTRY_TABLE;

extern "C" {

// Reads the named values of one key of the machine's registry and hands each to its entry's
// routine. This platform serves entries that name a value and carry a routine, with the
// flags RTL_QUERY_REGISTRY_REQUIRED (a missing value fails the query with
// STATUS_OBJECT_NAME_NOT_FOUND) and RTL_QUERY_REGISTRY_NOEXPAND; any other form of entry
// gives STATUS_NOT_SUPPORTED. A missing key gives STATUS_OBJECT_NAME_NOT_FOUND.
NTSTATUS APIENTRY RtlQueryRegistryValues(ULONG RelativeTo, PCWSTR Path,
                                         PRTL_QUERY_REGISTRY_TABLE QueryTable, PVOID Context,
                                         PVOID Environment);

} // extern "C"

static_assert(sizeof(RTL_QUERY_REGISTRY_TABLE) == 56);
