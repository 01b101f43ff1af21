// SNMPAPI.DLL stand-in: the memory of identifiers, values and binding lists.
#include "snmp_memory.h"

#include <windows.h>

using namespace qd::snmpmgr;

extern "C" {

QD_EXPORT LPVOID WINAPI SnmpUtilMemAlloc(UINT bytes) {
    return AllocateMemory(bytes);
}

QD_EXPORT VOID WINAPI SnmpUtilMemFree(LPVOID memory) {
    FreeMemory(memory);
}

QD_EXPORT VOID WINAPI SnmpUtilOidFree(AsnObjectIdentifier* oid) {
    FreeOid(oid);
}

QD_EXPORT VOID WINAPI SnmpUtilVarBindFree(SnmpVarBind* binding) {
    FreeVarBind(binding);
}

// A null list or null array returns at once. Otherwise each binding is freed, then the array, and
// the list is left empty, so a second call does nothing.
QD_EXPORT VOID WINAPI SnmpUtilVarBindListFree(SnmpVarBindList* list) {
    if (!list || !list->list)
        return;
    for (UINT i = 0; i < list->len; ++i)
        FreeVarBind(&list->list[i]);
    FreeMemory(list->list);
    list->list = nullptr;
    list->len = 0;
}

} // extern "C"
