/*
 * Allocates and frees SNMP identifiers and values in the kernel's global memory, which GPTR
 * zero-fills. FreeVarBind releases the name, then whichever buffer the value owns, and resets the
 * value to ASN_NULL with null pointers, so freeing the same binding again releases nothing.
 */
#include "snmp_memory.h"

#include <windows.h>

namespace qd::snmpmgr {
namespace {

// Only the string kinds with their dynamic flag set own their stream.
bool OwnsStream(const AsnAny& value) {
    switch (value.asnType) {
    case ASN_OCTETSTRING:
    case ASN_BITS:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
        return value.asnValue.string.dynamic != FALSE;
    default:
        return false;
    }
}

} // namespace

LPVOID AllocateMemory(UINT bytes) {
    return GlobalAlloc(GPTR, bytes);
}

void FreeMemory(LPVOID memory) {
    if (memory)
        GlobalFree(memory);
}

void FreeOid(AsnObjectIdentifier* oid) {
    if (!oid)
        return;
    FreeMemory(oid->ids);
    oid->ids = nullptr;
    oid->idLength = 0;
}

void FreeVarBind(SnmpVarBind* binding) {
    if (!binding)
        return;
    FreeOid(&binding->name);
    if (OwnsStream(binding->value))
        FreeMemory(binding->value.asnValue.string.stream);
    else if (binding->value.asnType == ASN_OBJECTIDENTIFIER)
        FreeOid(&binding->value.asnValue.object);
    binding->value = {};
    binding->value.asnType = ASN_NULL;
}

} // namespace qd::snmpmgr
