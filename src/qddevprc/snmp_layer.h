// The SNMP layer: the nine SNMP manager entry points every device query goes through, bound
// to the operating system's SNMP manager libraries or filled by the own client.
#pragma once

#include <windows.h>
#include <mgmtapi.h>

struct SnmpLayer {
    PFN_SNMPUTILMEMALLOC MemAlloc;
    PFN_SNMPUTILMEMFREE MemFree;
    PFN_SNMPUTILOIDFREE OidFree;
    PFN_SNMPUTILVARBINDFREE VarBindFree;
    PFN_SNMPUTILVARBINDLISTFREE VarBindListFree;
    PFN_SNMPMGROPEN MgrOpen;
    PFN_SNMPMGRCLOSE MgrClose;
    PFN_SNMPMGRREQUEST MgrRequest;
    PFN_SNMPMGRSTRTOOID MgrStrToOid;
};

// The process-wide layer, written only by BindSnmpLayer and UnbindSnmpLayer.
const SnmpLayer& Snmp();

// Binds the layer once per process: to SNMPAPI.DLL and MGMTAPI.DLL of the system folder
// (loaded by full path) on the NT platform, else to the own client. Answers 1 when bound, 0
// when the libraries are there but one of their entries is missing.
int BindSnmpLayer();
// Frees the loaded libraries and clears every entry.
void UnbindSnmpLayer();
// 1 when all nine entries are set.
int IsSnmpLayerBound();
