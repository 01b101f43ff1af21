// The own client's memory functions, with the signatures of the SNMP layer's entries:
// zero-initialised local memory for identifiers, values and lists.
#pragma once

#include <windows.h>
#include <snmp.h>

LPVOID WINAPI OwnSnmpMemAlloc(UINT bytes);
VOID WINAPI OwnSnmpMemFree(LPVOID memory);
// Frees the arcs, leaving count 0 and a null array.
VOID WINAPI OwnSnmpOidFree(AsnObjectIdentifier* oid);
// Frees the name's arcs and what the value owns, leaving a NULL value.
VOID WINAPI OwnSnmpVarBindFree(SnmpVarBind* binding);
// Frees each binding and the array, leaving an empty list; a list without array is left alone.
VOID WINAPI OwnSnmpVarBindListFree(SnmpVarBindList* list);

// Frees what a value owns (byte string or arc array) and leaves a NULL value.
void OwnSnmpValueFree(AsnAny* value);
