/*
 * Provides the own client's allocator and the free functions for identifiers, values, bindings and
 * lists, all built on LocalAlloc and LocalFree. The list free calls the binding free for each
 * element. That in turn frees the name's arcs and, through OwnSnmpValueFree, whatever byte stream
 * or arc array the value owns.
 */
#include "snmp_memory.h"

namespace {

BOOL OwnsStream(const AsnAny& value) {
    switch (value.asnType) {
    case ASN_OCTETSTRING:
    case ASN_BITS:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
    case ASN_NULL:
        // String-like values free their stream only when the dynamic flag is set. For any other
        // type the stream field is never read.
        return value.asnValue.string.dynamic != FALSE;
    default:
        return FALSE;
    }
}

} // namespace

LPVOID WINAPI OwnSnmpMemAlloc(UINT bytes) {
    // LPTR returns fixed, zero-filled memory.
    return LocalAlloc(LPTR, bytes);
}

VOID WINAPI OwnSnmpMemFree(LPVOID memory) {
    if (memory)
        LocalFree(memory);
}

VOID WINAPI OwnSnmpOidFree(AsnObjectIdentifier* oid) {
    if (!oid)
        return;
    OwnSnmpMemFree(oid->ids);
    oid->ids = nullptr;
    oid->idLength = 0;
}

void OwnSnmpValueFree(AsnAny* value) {
    if (OwnsStream(*value))
        OwnSnmpMemFree(value->asnValue.string.stream);
    else if (value->asnType == ASN_OBJECTIDENTIFIER)
        OwnSnmpOidFree(&value->asnValue.object);
    *value = {};
    // Clearing the whole value and then setting the type leaves an empty ASN_NULL, so freeing it a
    // second time does nothing.
    value->asnType = ASN_NULL;
}

VOID WINAPI OwnSnmpVarBindFree(SnmpVarBind* binding) {
    if (!binding)
        return;
    OwnSnmpOidFree(&binding->name);
    OwnSnmpValueFree(&binding->value);
}

VOID WINAPI OwnSnmpVarBindListFree(SnmpVarBindList* list) {
    if (!list || !list->list)
        return;
    for (UINT i = 0; i < list->len; ++i)
        OwnSnmpVarBindFree(&list->list[i]);
    OwnSnmpMemFree(list->list);
    list->list = nullptr;
    list->len = 0;
}
