// The memory of SNMP identifiers and values, shared by both stand-ins: the kernel's global
// memory, so that what the manager library allocates for an answer is freed by SNMPAPI.DLL,
// as on Windows.
#pragma once

#include <snmp.h>

namespace qd::snmpmgr {

LPVOID AllocateMemory(UINT bytes);
void FreeMemory(LPVOID memory);
void FreeOid(AsnObjectIdentifier* oid);
void FreeVarBind(SnmpVarBind* binding);

} // namespace qd::snmpmgr
