// The access test and the model check.
#include "mib_exports.h"
#include "mib_query.h"
#include "mib_tables.h"

extern "C" {

// Uses the shorter access timeout and retry count. Only a failed exchange counts as no access.
QD_EXPORT BOOL WINAPI MIB_IsAccessOK(LPCSTR agent) {
    if (!IsSnmpLayerBound() || !IsAgentGiven(agent))
        return FALSE;
    MibSession session(agent, kAccessTimeout, kAccessRetries);
    if (!session.IsOpen())
        return FALSE;
    MibAnswer answer;
    // Any answer, even one carrying an SNMP error, shows the device is there.
    return MibGet(session, kModelCheckTable[0].oid, &answer);
}

// When the first record is disabled, the model check is skipped and every model passes.
QD_EXPORT BOOL WINAPI MIB_IsModelOK(LPCSTR agent) {
    if (!IsSnmpLayerBound() || !IsAgentGiven(agent))
        return FALSE;
    if (!kModelCheckTable[0].enabled)
        return TRUE;
    MibSession session(agent, kQueryTimeout, kQueryRetries);
    if (!session.IsOpen())
        return FALSE;
    MibAnswer answer;
    // The reply must carry no SNMP error, and its value must be an OBJECT IDENTIFIER.
    if (!MibGet(session, kModelCheckTable[0].oid, &answer) || answer.errorStatus != 0 ||
        answer.binding().value.asnType != ASN_OBJECTIDENTIFIER)
        return FALSE;
    // Records are scanned from the start. An enabled record that matches answers TRUE, and a
    // disabled kMatchExists record ends the scan with FALSE. The loop has no other bound, so the
    // table must contain such a record.
    for (const MibModelCheckRecord* record = kModelCheckTable;; ++record) {
        if (!record->enabled && record->kind == kMatchExists)
            return FALSE;
        if (record->enabled && MatchVarBind(record->kind, record->expected, answer))
            return TRUE;
    }
}

} // extern "C"
