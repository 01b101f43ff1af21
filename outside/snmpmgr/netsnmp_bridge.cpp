/*
 * Carries SNMP version 1 requests for the manager through the Net-SNMP single-session API.
 * OpenSession wraps a library handle in an opaque Session, Request sends the bindings' names with
 * null values and copies the answer back into those same bindings, and CloseSession frees both.
 * Object identifiers travel as vectors of 32-bit arcs and values as a tagged Value, converted both
 * ways here. The library is set up once, before the first session or parse, so configuration and
 * persistence files play no part.
 */
#include "netsnmp_bridge.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <climits>
#include <mutex>

namespace qd::snmpmgr {

// Opaque to callers; holds the handle from snmp_sess_open, which CloseSession hands back to the
// library.
struct Session {
    void* handle = nullptr;
};

namespace {

// The library reads no configuration files and keeps no state on disk: the stand-in's
// behaviour depends on its calls alone.
void PrepareLibrary() {
    // call_once runs the setup exactly once, even when threads open sessions at the same time.
    static std::once_flag once;
    std::call_once(once, [] {
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    });
}

// Fails on any arc above UINT32_MAX, which a 64-bit oid can hold; the output may then be partly
// filled.
bool ToArcs(const oid* ids, size_t count, std::vector<uint32_t>* arcs) {
    arcs->clear();
    for (size_t i = 0; i < count; ++i) {
        if (ids[i] > UINT32_MAX)
            return false;
        arcs->push_back(static_cast<uint32_t>(ids[i]));
    }
    return true;
}

// The type is stored even when the conversion fails. Signed integers keep their sign, while the
// unsigned kinds are cut to 32 bits, so a stored -1 reads as 4294967295. Counter64 joins high and
// low: high 1 and low 2 give 4294967298. Strings and addresses keep their raw bytes, and an OID's
// length comes in bytes, hence the division by the oid size.
bool ToValue(const netsnmp_variable_list& variable, Value* value) {
    value->type = variable.type;
    switch (variable.type) {
    case ASN_INTEGER:
        value->number = *variable.val.integer;
        return true;
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS:
    case ASN_UINTEGER:
        value->number = static_cast<uint32_t>(*variable.val.integer);
        return true;
    case ASN_COUNTER64:
        value->counter64 =
            (uint64_t(variable.val.counter64->high) << 32) | uint32_t(variable.val.counter64->low);
        return true;
    case ASN_OCTET_STR:
    case ASN_BIT_STR:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
        value->bytes.assign(reinterpret_cast<const char*>(variable.val.string), variable.val_len);
        return true;
    case ASN_OBJECT_ID:
        return ToArcs(variable.val.objid, variable.val_len / sizeof(oid), &value->arcs);
    case ASN_NULL:
        return true;
    default:
        return false;
    }
}

// Copies the answer's bindings over the request's, as far as both go.
bool ReadAnswer(const netsnmp_pdu& answer, std::vector<Binding>& bindings) {
    // An answer with fewer variables leaves the later bindings unchanged, and extra variables are
    // ignored. A failed conversion stops at that binding, with the earlier ones already replaced.
    size_t i = 0;
    for (auto* variable = answer.variables; variable && i < bindings.size();
         variable = variable->next_variable, ++i) {
        Binding binding;
        if (!ToArcs(variable->name, variable->name_length, &binding.name) ||
            !ToValue(*variable, &binding.value))
            return false;
        bindings[i] = std::move(binding);
    }
    return true;
}

} // namespace

Session* OpenSession(const std::string& agent, const std::string& community, int timeoutMs,
                     int retries) {
    PrepareLibrary();
    netsnmp_session settings;
    snmp_sess_init(&settings);
    // The agent is reached over UDP on port 161.
    std::string peer = "udp:" + agent + ":161";
    settings.version = SNMP_VERSION_1;
    settings.peername = peer.data();
    settings.community = reinterpret_cast<u_char*>(const_cast<char*>(community.data()));
    settings.community_len = community.size();
    // The library takes the timeout in microseconds: 500 ms becomes 500000. Negative timeouts and
    // retries become 0.
    settings.timeout = static_cast<long>(timeoutMs > 0 ? timeoutMs : 0) * 1000;
    settings.retries = retries > 0 ? retries : 0;
    void* handle = snmp_sess_open(&settings);
    if (!handle)
        return nullptr;
    return new Session{handle};
}

void CloseSession(Session* session) {
    snmp_sess_close(session->handle);
    delete session;
}

RequestResult Request(Session* session, uint8_t pduType, std::vector<Binding>& bindings,
                      long* errorStatus, long* errorIndex) {
    netsnmp_pdu* request = snmp_pdu_create(pduType);
    if (!request)
        return RequestResult::Failed;
    for (auto& binding : bindings) {
        // A library oid may be wider than uint32_t, so each name is first widened into a temporary
        // vector.
        std::vector<oid> name(binding.name.begin(), binding.name.end());
        snmp_add_null_var(request, name.data(), name.size());
    }
    netsnmp_pdu* answer = nullptr;
    int status = snmp_sess_synch_response(session->handle, request, &answer);
    // Only a timeout is told apart. Any other failure, or an answer that cannot be converted,
    // gives Failed and leaves the error outputs unset.
    RequestResult result = status == STAT_TIMEOUT ? RequestResult::TimedOut : RequestResult::Failed;
    if (status == STAT_SUCCESS && answer && ReadAnswer(*answer, bindings)) {
        *errorStatus = answer->errstat;
        *errorIndex = answer->errindex;
        result = RequestResult::Answered;
    }
    if (answer)
        snmp_free_pdu(answer);
    return result;
}

bool ParseOid(const std::string& text, std::vector<uint32_t>* arcs) {
    PrepareLibrary();
    // read_objid takes the capacity in count and returns the number of arcs in it; like the
    // sessions, it needs the library prepared first.
    oid ids[MAX_OID_LEN];
    size_t count = MAX_OID_LEN;
    return read_objid(text.c_str(), ids, &count) && ToArcs(ids, count, arcs);
}

} // namespace qd::snmpmgr
