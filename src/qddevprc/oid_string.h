// The dotted-identifier parser of the own client, with the signature of SnmpMgrStrToOid.
#pragma once

#include <windows.h>
#include <snmp.h>

// Parses decimal arcs between dots (a leading dot is skipped; an empty part later is an arc
// 0) into a new array of OwnSnmpMemAlloc: at most 128 arcs of 32 bits each, the first below 3
// and the second below 40. The output is cleared first.
BOOL WINAPI ParseOidString(LPSTR text, AsnObjectIdentifier* oid);
