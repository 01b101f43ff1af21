// The information exports: the built-in query tables.
#include "mib_exports.h"
#include "mib_tables.h"
#include "snmp_layer.h"

extern "C" {

// Each information export returns a pointer to one of the library's constant tables, or null while
// the SNMP layer is unbound.
QD_EXPORT const MibModelCheckRecord* WINAPI MIB_ModelCheckInfo(void) {
    // The model-check table has no count field, so its end is marked by the zeroed record whose
    // enabled field is 0.
    return IsSnmpLayerBound() ? kModelCheckTable : nullptr;
}

QD_EXPORT const MibOptionTable* WINAPI MIB_OptionReqInfo(void) {
    return IsSnmpLayerBound() ? &kOptionTable : nullptr;
}

QD_EXPORT const MibSupplyTable* WINAPI MIB_MrkSupReqInfo(void) {
    return IsSnmpLayerBound() ? &kSupplyTable : nullptr;
}

QD_EXPORT const MibOverlayTable* WINAPI MIB_OvlReqInfo(void) {
    return IsSnmpLayerBound() ? &kOverlayTable : nullptr;
}

QD_EXPORT const MibProfileTable* WINAPI MIB_CMProfReqInfo(void) {
    return IsSnmpLayerBound() ? &kProfileTable : nullptr;
}

} // extern "C"
