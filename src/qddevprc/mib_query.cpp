/*
 * Wraps the SNMP manager layer for single-binding GETs and reads their answers. A caller first
 * opens a MibSession, which holds the configured community and the session handle. It then passes
 * a fresh MibAnswer to MibGet or MibGetJoined, which builds a one-binding list, sends the GET and
 * leaves the list, error status and error index in the answer. VarBindInteger, VarBindString and
 * MatchVarBind then read or compare that answer, and its destructor releases the list. The
 * argument checks and SameName serve the exports that take an agent and a caller's array of named
 * entries.
 */
#include "mib_query.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Matches the 32-byte name fields of the records and tables, so SameName never reads past either
// field.
constexpr size_t kNameField = 32;
// Both the column and the suffix must fit in this buffer together with the terminating NUL.
constexpr size_t kJoinedOidSize = 256;

// An answer counts only when a binding came back and both error fields are zero.
BOOL AnswerWithoutError(const MibAnswer& answer) {
    return answer.HasBinding() && answer.errorStatus == 0 && answer.errorIndex == 0;
}

// Compares a dotted text (one leading dot skipped) with an identifier, arc by arc and in number.
BOOL SameOid(const char* expected, const AsnObjectIdentifier& oid) {
    // Both ".1.3.6" and "1.3.6" are read the same way.
    const char* c = *expected == '.' ? expected + 1 : expected;
    for (UINT i = 0; i < oid.idLength; ++i) {
        // Every arc after the first must follow a dot, so an identifier with more arcs than the
        // text fails when the text runs out.
        if (i > 0 && *c++ != '.')
            return FALSE;
        // An arc must start with a digit, so "1..3" or a text ending in a dot fails here.
        if (*c < '0' || *c > '9')
            return FALSE;
        unsigned long long arc = 0;
        for (; *c >= '0' && *c <= '9'; ++c) {
            arc = arc * 10 + static_cast<unsigned>(*c - '0');
            // The sum is built in 64 bits and rejected once it exceeds 32 bits, so it cannot wrap
            // into a false match.
            if (arc > 0xFFFFFFFFull)
                return FALSE;
        }
        if (arc != oid.ids[i])
            return FALSE;
    }
    // The text must end exactly where the identifier ends. For example, ".1.3.6" against the
    // identifier {1,3} fails here because c still points at ".6".
    return *c == '\0';
}

// Only a–z are folded, so names compare case-insensitively only in their ASCII letters.
char FoldAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// The community is read into the member before MgrOpen. On failure handle_ stays null and IsOpen
// reports it.
MibSession::MibSession(const char* agent, INT timeout, INT retries) {
    ReadCommunity(community_);
    handle_ = Snmp().MgrOpen(const_cast<LPSTR>(agent), community_, timeout, retries);
}

// The session is closed only when it was opened.
MibSession::~MibSession() {
    if (handle_)
        Snmp().MgrClose(handle_);
}

// The list is freed whether the request failed or succeeded. It is null only when the first
// allocation in MakeSingleVarBind failed.
MibAnswer::~MibAnswer() {
    if (list.list)
        Snmp().VarBindListFree(&list);
}

// Parses the dotted text with MgrStrToOid and copies the arcs into memory from the layer's
// allocator. It then frees the parsed identifier and returns FALSE when either step fails.
BOOL MakeSingleVarBind(SnmpVarBindList* list, const char* oid) {
    const SnmpLayer& snmp = Snmp();
    list->list = static_cast<SnmpVarBind*>(snmp.MemAlloc(sizeof(SnmpVarBind)));
    if (!list->list)
        return FALSE;
    list->len = 1;
    AsnObjectIdentifier parsed = {};
    if (!snmp.MgrStrToOid(const_cast<LPSTR>(oid), &parsed)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SnmpVarBind& binding = list->list[0];
    binding.name.ids = static_cast<UINT*>(snmp.MemAlloc(parsed.idLength * sizeof(UINT)));
    if (binding.name.ids) {
        std::memcpy(binding.name.ids, parsed.ids, parsed.idLength * sizeof(UINT));
        binding.name.idLength = parsed.idLength;
    }
    snmp.OidFree(&parsed);
    // A GET carries no value, so the binding is sent as ASN_NULL.
    binding.value.asnType = ASN_NULL;
    return binding.name.ids != nullptr;
}

// The short-circuit sends no request when the binding cannot be built. MgrRequest fills the
// answer's list and error fields.
BOOL MibGet(const MibSession& session, const char* oid, MibAnswer* answer) {
    return MakeSingleVarBind(&answer->list, oid) &&
           Snmp().MgrRequest(session.handle(), SNMP_PDU_GET, &answer->list, &answer->errorStatus,
                             &answer->errorIndex);
}

BOOL MibGetJoined(const MibSession& session, const char* column, const char* suffix,
                  MibAnswer* answer) {
    char oid[kJoinedOidSize];
    // snprintf returns the untruncated length. A 254-character column plus ".1" gives 256, which
    // does not fit and is rejected.
    int length = std::snprintf(oid, sizeof oid, "%s%s", column, suffix);
    if (length < 0 || static_cast<size_t>(length) >= sizeof oid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return MibGet(session, oid, answer);
}

// The -1 is stored before any check, so callers see it on every FALSE.
BOOL VarBindInteger(const MibAnswer& answer, LONG* value) {
    *value = -1;
    if (!AnswerWithoutError(answer))
        return FALSE;
    const AsnAny& any = answer.binding().value;
    switch (any.asnType) {
    case ASN_INTEGER:
    case ASN_COUNTER32:
    case ASN_GAUGE32:
    case ASN_TIMETICKS:
    case ASN_UNSIGNED32:
        *value = any.asnValue.number;
        return TRUE;
    default:
        return FALSE;
    }
}

// A size of 0 is refused because the terminating NUL needs one byte.
BOOL VarBindString(const MibAnswer& answer, char* buffer, DWORD size) {
    if (!AnswerWithoutError(answer) || size == 0)
        return FALSE;
    const AsnAny& any = answer.binding().value;
    switch (any.asnType) {
    case ASN_BITS:
    case ASN_OCTETSTRING:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
        break;
    default:
        return FALSE;
    }
    const AsnOctetString& string = any.asnValue.string;
    // The copy is capped at size-1, so a 300-byte string in a 256-byte buffer yields 255 bytes and
    // a NUL. A null stream yields an empty text.
    DWORD length = string.stream ? std::min<DWORD>(string.length, size - 1) : 0;
    if (length)
        std::memcpy(buffer, string.stream, length);
    buffer[length] = '\0';
    return TRUE;
}

// kMatchExists checks only the error status, not the binding or the error index.
BOOL MatchVarBind(LONG kind, const char* expected, const MibAnswer& answer) {
    LONG number;
    char text[256];
    switch (kind) {
    case kMatchExists:
        return answer.errorStatus == 0;
    case kMatchInteger:
        // The expected text goes through atoi, so "7" compares with 7 and a non-numeric text
        // compares with 0.
        return VarBindInteger(answer, &number) && number == std::atoi(expected);
    case kMatchString:
        // Strings longer than 255 bytes are compared only up to the cut, and an embedded NUL ends
        // the comparison early.
        return VarBindString(answer, text, sizeof text) && std::strcmp(text, expected) == 0;
    case kMatchOid:
        return AnswerWithoutError(answer) &&
               answer.binding().value.asnType == ASN_OBJECTIDENTIFIER &&
               SameOid(expected, answer.binding().value.asnValue.object);
    default:
        return FALSE;
    }
}

// A null agent and an empty agent both fail with ERROR_INVALID_PARAMETER.
BOOL IsAgentGiven(const char* agent) {
    if (agent && *agent)
        return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL AreArgumentsGiven(const char* agent, const void* entries) {
    if (!IsAgentGiven(agent))
        return FALSE;
    if (entries)
        return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Stops at a's terminator once both names agree up to it, so "consumable2" equals "Consumable2".
// If b is shorter, its NUL differs from a's character first, so b is never read past its end.
BOOL SameName(const char* a, const char* b) {
    for (size_t i = 0; i < kNameField; ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return FALSE;
        if (a[i] == '\0')
            return TRUE;
    }
    // Names that agree in all 32 bytes without a terminator are treated as equal.
    return TRUE;
}
