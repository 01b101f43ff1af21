// The SNMP types of the Windows SNMP manager libraries (SNMPAPI.DLL): object identifiers,
// typed values, variable bindings and their lists, the value and PDU type numbers, error
// statuses, and the memory functions with the types a caller binds them by name with.
#pragma once

#include "windef.h"

typedef LONG AsnInteger32;
typedef ULONG AsnUnsigned32;
typedef ULONG AsnCounter32;
typedef ULONG AsnGauge32;
typedef ULONG AsnTimeticks;
typedef union {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
} AsnCounter64;

typedef struct {
    BYTE* stream;
    UINT length;
    BOOL dynamic; // the stream is owned and freed with the value
} AsnOctetString;

typedef struct {
    UINT idLength;
    UINT* ids;
} AsnObjectIdentifier;

typedef AsnOctetString AsnBits;
typedef AsnOctetString AsnSequence;
typedef AsnOctetString AsnIPAddress;
typedef AsnOctetString AsnOpaque;
typedef AsnObjectIdentifier AsnObjectName;

typedef struct {
    BYTE asnType;
    union {
        AsnInteger32 number;
        AsnUnsigned32 unsigned32;
        AsnCounter64 counter64;
        AsnOctetString string;
        AsnBits bits;
        AsnObjectIdentifier object;
        AsnSequence sequence;
        AsnIPAddress address;
        AsnCounter32 counter;
        AsnGauge32 gauge;
        AsnTimeticks ticks;
        AsnOpaque arbitrary;
    } asnValue;
} AsnAny;
typedef AsnAny AsnObjectSyntax;

typedef struct {
    AsnObjectName name;
    AsnObjectSyntax value;
} SnmpVarBind;

typedef struct {
    SnmpVarBind* list;
    UINT len;
} SnmpVarBindList;

// Value types: the BER tags of the universal and SNMP application types.
#define ASN_INTEGER 0x02
#define ASN_BITS 0x03
#define ASN_OCTETSTRING 0x04
#define ASN_NULL 0x05
#define ASN_OBJECTIDENTIFIER 0x06
#define ASN_INTEGER32 ASN_INTEGER
#define ASN_SEQUENCE 0x30
#define ASN_SEQUENCEOF ASN_SEQUENCE
#define ASN_IPADDRESS 0x40
#define ASN_COUNTER32 0x41
#define ASN_GAUGE32 0x42
#define ASN_TIMETICKS 0x43
#define ASN_OPAQUE 0x44
#define ASN_COUNTER64 0x46
#define ASN_UNSIGNED32 0x47
#define ASN_UINTEGER32 ASN_UNSIGNED32

// PDU types.
#define SNMP_PDU_GET 0xA0
#define SNMP_PDU_GETNEXT 0xA1
#define SNMP_PDU_RESPONSE 0xA2
#define SNMP_PDU_SET 0xA3

// Error statuses of a response.
#define SNMP_ERRORSTATUS_NOERROR 0
#define SNMP_ERRORSTATUS_TOOBIG 1
#define SNMP_ERRORSTATUS_NOSUCHNAME 2
#define SNMP_ERRORSTATUS_BADVALUE 3
#define SNMP_ERRORSTATUS_READONLY 4
#define SNMP_ERRORSTATUS_GENERR 5

typedef INT SNMPAPI;
#define SNMPAPI_NOERROR TRUE
#define SNMPAPI_ERROR FALSE

extern "C" {
typedef LPVOID(WINAPI* PFN_SNMPUTILMEMALLOC)(UINT bytes);
typedef VOID(WINAPI* PFN_SNMPUTILMEMFREE)(LPVOID memory);
typedef VOID(WINAPI* PFN_SNMPUTILOIDFREE)(AsnObjectIdentifier* oid);
typedef VOID(WINAPI* PFN_SNMPUTILVARBINDFREE)(SnmpVarBind* binding);
typedef VOID(WINAPI* PFN_SNMPUTILVARBINDLISTFREE)(SnmpVarBindList* list);
}

extern "C" {
// Zero-initialised memory for identifiers, values and lists, freed with SnmpUtilMemFree.
LPVOID WINAPI SnmpUtilMemAlloc(UINT bytes);
VOID WINAPI SnmpUtilMemFree(LPVOID memory);
// Frees the arcs and leaves an empty identifier.
VOID WINAPI SnmpUtilOidFree(AsnObjectIdentifier* oid);
// Frees the name and the storage the value owns, and leaves a NULL value.
VOID WINAPI SnmpUtilVarBindFree(SnmpVarBind* binding);
// Frees every binding and the array, and leaves an empty list.
VOID WINAPI SnmpUtilVarBindListFree(SnmpVarBindList* list);
}
