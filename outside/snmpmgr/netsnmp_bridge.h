// The MGMTAPI.DLL stand-in's use of net-snmp's library, with plain types only (net-snmp's
// headers and the Windows SNMP headers define the same names their own ways).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qd::snmpmgr {

struct Session;

struct Value {
    uint8_t type = 0x05; // a BER tag, as the Windows value types are
    int64_t number = 0;
    uint64_t counter64 = 0;
    std::string bytes;
    std::vector<uint32_t> arcs;
};

struct Binding {
    std::vector<uint32_t> name;
    Value value;
};

// An SNMPv1 session with UDP port 161 of the agent; null when the agent is no host name or
// address net-snmp can open a transport for.
Session* OpenSession(const std::string& agent, const std::string& community, int timeoutMs,
                     int retries);
void CloseSession(Session* session);

enum class RequestResult { Answered, TimedOut, Failed };

// Sends one GET or GETNEXT of the bindings' names, waiting and sending again as the session
// says; an answer replaces the bindings and gives its error status and index.
RequestResult Request(Session* session, uint8_t pduType, std::vector<Binding>& bindings,
                      long* errorStatus, long* errorIndex);

// A dotted identifier of 32-bit arcs.
bool ParseOid(const std::string& text, std::vector<uint32_t>* arcs);

} // namespace qd::snmpmgr
