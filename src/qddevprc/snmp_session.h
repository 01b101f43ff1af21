// The own client's SNMPv1 sessions over Windows Sockets, with the signatures of the SNMP
// manager calls.
#pragma once

#include <windows.h>
#include <winsock.h>
#include <mgmtapi.h>

constexpr UINT32 kSnmpReceiveBufferSize = 4096;
// The agent's port: every request goes to it.
constexpr u_short kSnmpPort = 161;

struct SnmpUdpSession {
    SOCKET socket;
    sockaddr_in agent;     // port 161 of the agent
    const char* community; // the caller's text, not copied
    INT timeout;           // milliseconds to wait for an answer to each send
    INT retries;           // further sends after the first
    LONG requestId;        // 256 after opening; the first request carries 257
    BYTE receiveBuffer[kSnmpReceiveBufferSize];
};

// Opens a UDP socket connected to port 161 of the agent (a dotted IPv4 address or a host
// name), so that only that peer's datagrams arrive. Null with the last error set on failure.
LPSNMP_MGR_SESSION WINAPI OpenSnmpSession(LPSTR agent, LPSTR community, INT timeout, INT retries);
// Closes the socket and frees the session; null is allowed.
BOOL WINAPI CloseSnmpSession(LPSNMP_MGR_SESSION session);
// Sends the request and waits for its GetResponse: each send waits up to the session's time-out,
// for retries + 1 sends. The answer's first value goes into the list's first binding.
SNMPAPI WINAPI SendSnmpRequest(LPSNMP_MGR_SESSION session, BYTE pduType, SnmpVarBindList* list,
                               AsnInteger32* errorStatus, AsnInteger32* errorIndex);

// Last error of a request that no answer came to.
constexpr DWORD kSnmpNoReply = 0x1006;
// Last error of a failed receive; a reply longer than the session's receive buffer fails with
// WSAEMSGSIZE instead.
constexpr DWORD kSnmpReceiveFailed = 0xFFFFFFFF;
