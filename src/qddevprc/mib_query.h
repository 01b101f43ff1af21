// What every device query shares: the session through the SNMP layer, one GET of one binding,
// and the reading and comparing of its answer.
#pragma once

#include "community_setting.h"
#include "mib_records.h"
#include "snmp_layer.h"

// Session parameters: the access test waits less and sends fewer times than the queries.
constexpr INT kAccessTimeout = 1000, kAccessRetries = 1;
constexpr INT kQueryTimeout = 2000, kQueryRetries = 3;

// A session with the agent under the configured community, closed when it goes.
class MibSession {
public:
    MibSession(const char* agent, INT timeout, INT retries);
    ~MibSession();
    MibSession(const MibSession&) = delete;
    MibSession& operator=(const MibSession&) = delete;
    BOOL IsOpen() const { return handle_ != nullptr; }
    LPSNMP_MGR_SESSION handle() const { return handle_; }

private:
    char community_[kCommunitySize]; // the session keeps a pointer to it
    LPSNMP_MGR_SESSION handle_;
};

// The answer to one GET; its binding list is released with it, on every path.
class MibAnswer {
public:
    MibAnswer() = default;
    ~MibAnswer();
    MibAnswer(const MibAnswer&) = delete;
    MibAnswer& operator=(const MibAnswer&) = delete;

    SnmpVarBindList list = {};
    AsnInteger32 errorStatus = 0;
    AsnInteger32 errorIndex = 0;

    BOOL HasBinding() const { return list.list && list.len > 0; }
    const SnmpVarBind& binding() const { return list.list[0]; }
};

// The list of one binding named by the dotted identifier, with a NULL value.
BOOL MakeSingleVarBind(SnmpVarBindList* list, const char* oid);
// GET of the identifier; FALSE when the binding cannot be made or the request fails.
BOOL MibGet(const MibSession& session, const char* oid, MibAnswer* answer);
// GET of column + suffix (joined within 256 bytes).
BOOL MibGetJoined(const MibSession& session, const char* column, const char* suffix,
                  MibAnswer* answer);

// The answer's 32-bit integer (INTEGER, Counter32, Gauge32, TimeTicks, UInteger32) when it
// carries no error; otherwise -1 and FALSE.
BOOL VarBindInteger(const MibAnswer& answer, LONG* value);
// The answer's string value cut to the buffer and NUL-terminated, when it carries no error;
// otherwise FALSE and the buffer untouched.
BOOL VarBindString(const MibAnswer& answer, char* buffer, DWORD size);
// Compares the answer with an expected text by the match kind.
BOOL MatchVarBind(LONG kind, const char* expected, const MibAnswer& answer);

// The agent argument every export checks: a null or empty agent sets ERROR_INVALID_PARAMETER.
BOOL IsAgentGiven(const char* agent);
// The same for an agent and the caller's entry array.
BOOL AreArgumentsGiven(const char* agent, const void* entries);
// Case-insensitive comparison of two names within their 32-byte fields.
BOOL SameName(const char* a, const char* b);
