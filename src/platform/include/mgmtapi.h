// The SNMP manager calls of the Windows SNMP manager library (MGMTAPI.DLL): sessions with
// an agent, one request of a variable-binding list, and the dotted-identifier parser, with
// the types a caller binds them by name with.
#pragma once

#include "snmp.h"

typedef PVOID LPSNMP_MGR_SESSION;

// Last-error codes of the manager calls.
#define SNMP_MGMTAPI_TIMEOUT 40
#define SNMP_MGMTAPI_SELECT_FDERRORS 41
#define SNMP_MGMTAPI_TRAP_ERRORS 42
#define SNMP_MGMTAPI_TRAP_DUPINIT 43
#define SNMP_MGMTAPI_NOTRAPS 44
#define SNMP_MGMTAPI_AGAIN 45
#define SNMP_MGMTAPI_INVALID_CTL 46
#define SNMP_MGMTAPI_INVALID_SESSION 47
#define SNMP_MGMTAPI_INVALID_BUFFER 48

extern "C" {
// Opens a session with the agent (host name or dotted address) for the community; requests
// wait timeout milliseconds for an answer and are sent again up to retries times.
typedef LPSNMP_MGR_SESSION(WINAPI* PFN_SNMPMGROPEN)(LPSTR agent, LPSTR community, INT timeout,
                                                    INT retries);
typedef BOOL(WINAPI* PFN_SNMPMGRCLOSE)(LPSNMP_MGR_SESSION session);
// Sends one request of the list's bindings; on success the answered values (and, for
// GETNEXT, names) replace the list's, and the response's error status and index are given.
typedef SNMPAPI(WINAPI* PFN_SNMPMGRREQUEST)(LPSNMP_MGR_SESSION session, BYTE requestType,
                                            SnmpVarBindList* variables, AsnInteger32* errorStatus,
                                            AsnInteger32* errorIndex);
// Parses a dotted identifier; text without a leading dot is taken below mib-2 (1.3.6.1.2.1).
typedef BOOL(WINAPI* PFN_SNMPMGRSTRTOOID)(LPSTR text, AsnObjectIdentifier* oid);
}

extern "C" {
LPSNMP_MGR_SESSION WINAPI SnmpMgrOpen(LPSTR agent, LPSTR community, INT timeout, INT retries);
BOOL WINAPI SnmpMgrClose(LPSNMP_MGR_SESSION session);
SNMPAPI WINAPI SnmpMgrRequest(LPSNMP_MGR_SESSION session, BYTE requestType,
                              SnmpVarBindList* variables, AsnInteger32* errorStatus,
                              AsnInteger32* errorIndex);
BOOL WINAPI SnmpMgrStrToOid(LPSTR text, AsnObjectIdentifier* oid);
}
