// MGMTAPI.DLL stand-in: SNMPv1 manager sessions and requests through net-snmp's library. The
// values of an answer are allocated in the memory that SNMPAPI.DLL frees.
#include "netsnmp_bridge.h"
#include "snmp_memory.h"

#include <windows.h>
#include <mgmtapi.h>

#include <cstring>

using namespace qd::snmpmgr;

namespace {

// Prepended to any text that does not begin with a dot, so "1.1.0" is parsed as 1.3.6.1.2.1.1.1.0;
// with a leading dot the text is parsed as given.
constexpr char kMib2Prefix[] = "1.3.6.1.2.1.";

// The arcs are allocated with AllocateMemory so that SnmpUtilOidFree can release them. An empty
// list leaves a null pointer and length 0 and succeeds; a failed allocation leaves the same empty
// identifier but returns false. The memcpy takes UINT and uint32_t to be the same 32-bit size.
bool CopyArcs(const std::vector<uint32_t>& arcs, AsnObjectIdentifier* oid) {
    oid->idLength = 0;
    oid->ids = nullptr;
    if (arcs.empty())
        return true;
    oid->ids = static_cast<UINT*>(AllocateMemory(static_cast<UINT>(arcs.size() * sizeof(UINT))));
    if (!oid->ids)
        return false;
    std::memcpy(oid->ids, arcs.data(), arcs.size() * sizeof(UINT));
    oid->idLength = static_cast<UINT>(arcs.size());
    return true;
}

// A null array gives no arcs, whatever idLength says.
std::vector<uint32_t> ArcsOf(const AsnObjectIdentifier& oid) {
    if (!oid.ids)
        return {};
    return std::vector<uint32_t>(oid.ids, oid.ids + oid.idLength);
}

// The value is zeroed first, so fields the tag does not use hold 0. String kinds get a buffer one
// byte longer than the text, zero-filled by the allocation, and are marked dynamic so that
// FreeVarBind frees it. Any tag not listed, ASN_NULL included, keeps the low 32 bits of number as
// unsigned32.
bool CopyValue(const Value& from, AsnAny* to) {
    *to = {};
    to->asnType = from.type;
    switch (from.type) {
    case ASN_OCTETSTRING:
    case ASN_BITS:
    case ASN_IPADDRESS:
    case ASN_OPAQUE: {
        auto& string = to->asnValue.string;
        string.stream =
            static_cast<BYTE*>(AllocateMemory(static_cast<UINT>(from.bytes.size() + 1)));
        if (!string.stream)
            return false;
        std::memcpy(string.stream, from.bytes.data(), from.bytes.size());
        string.length = static_cast<UINT>(from.bytes.size());
        string.dynamic = TRUE;
        return true;
    }
    case ASN_OBJECTIDENTIFIER:
        return CopyArcs(from.arcs, &to->asnValue.object);
    case ASN_COUNTER64:
        to->asnValue.counter64.QuadPart = from.counter64;
        return true;
    case ASN_INTEGER:
        to->asnValue.number = static_cast<AsnInteger32>(from.number);
        return true;
    default:
        to->asnValue.unsigned32 = static_cast<AsnUnsigned32>(from.number);
        return true;
    }
}

// Writes the answered bindings over the caller's, freeing what they held.
bool StoreAnswer(const std::vector<Binding>& bindings, SnmpVarBindList* list) {
    // Only as many entries as both lists hold are replaced. A failed copy frees its half-written
    // entry and stops, and the entries before it stay replaced.
    for (UINT i = 0; i < list->len && i < bindings.size(); ++i) {
        SnmpVarBind& binding = list->list[i];
        FreeVarBind(&binding);
        if (!CopyArcs(bindings[i].name, &binding.name) ||
            !CopyValue(bindings[i].value, &binding.value)) {
            FreeVarBind(&binding);
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" {

QD_EXPORT LPSNMP_MGR_SESSION WINAPI SnmpMgrOpen(LPSTR agent, LPSTR community, INT timeout,
                                                INT retries) {
    // A null or empty agent, an agent holding a colon, or a null community is refused, but an
    // empty community is accepted. The returned handle is the Session pointer itself, which the
    // other calls cast back.
    if (!agent || !*agent || !community || std::strchr(agent, ':')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Session* session = OpenSession(agent, community, timeout, retries);
    if (!session)
        SetLastError(ERROR_BAD_NETPATH);
    return session;
}

QD_EXPORT BOOL WINAPI SnmpMgrClose(LPSNMP_MGR_SESSION session) {
    if (!session) {
        SetLastError(SNMP_MGMTAPI_INVALID_SESSION);
        return FALSE;
    }
    CloseSession(static_cast<Session*>(session));
    return TRUE;
}

QD_EXPORT SNMPAPI WINAPI SnmpMgrRequest(LPSNMP_MGR_SESSION session, BYTE requestType,
                                        SnmpVarBindList* variables, AsnInteger32* errorStatus,
                                        AsnInteger32* errorIndex) {
    if (!session) {
        SetLastError(SNMP_MGMTAPI_INVALID_SESSION);
        return SNMPAPI_ERROR;
    }
    // A null array is allowed only with a length of 0.
    if (!variables || (!variables->list && variables->len) || !errorStatus || !errorIndex) {
        SetLastError(SNMP_MGMTAPI_INVALID_BUFFER);
        return SNMPAPI_ERROR;
    }
    if (requestType != SNMP_PDU_GET && requestType != SNMP_PDU_GETNEXT) {
        SetLastError(SNMP_MGMTAPI_INVALID_CTL);
        return SNMPAPI_ERROR;
    }
    // Only the names are sent; the values the caller passed are never read. The caller's list and
    // error outputs are written only after an answer, so a timeout or failure leaves them as
    // passed.
    std::vector<Binding> bindings(variables->len);
    for (UINT i = 0; i < variables->len; ++i)
        bindings[i].name = ArcsOf(variables->list[i].name);
    long status = 0, index = 0;
    switch (Request(static_cast<Session*>(session), requestType, bindings, &status, &index)) {
    case RequestResult::TimedOut:
        SetLastError(SNMP_MGMTAPI_TIMEOUT);
        return SNMPAPI_ERROR;
    case RequestResult::Failed:
        SetLastError(SNMP_MGMTAPI_SELECT_FDERRORS);
        return SNMPAPI_ERROR;
    case RequestResult::Answered:
        break;
    }
    if (!StoreAnswer(bindings, variables)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return SNMPAPI_ERROR;
    }
    *errorStatus = static_cast<AsnInteger32>(status);
    *errorIndex = static_cast<AsnInteger32>(index);
    return SNMPAPI_NOERROR;
}

QD_EXPORT BOOL WINAPI SnmpMgrStrToOid(LPSTR text, AsnObjectIdentifier* oid) {
    if (!text || !oid)
        return FALSE;
    std::string dotted = text[0] == '.' ? std::string(text) : kMib2Prefix + std::string(text);
    std::vector<uint32_t> arcs;
    return ParseOid(dotted, &arcs) && CopyArcs(arcs, oid);
}

} // extern "C"
