/*
 * Opens and closes the own client's UDP sessions to an SNMP agent. OpenSnmpSession allocates a
 * zeroed session, starts Windows Sockets 1.1 and connects a datagram socket to the agent's port
 * 161. It then records the community, time-out, retries and starting request id. Every failure
 * after startup goes through Abandon, which closes the socket, calls WSACleanup and frees the
 * session while keeping the last error. CloseSnmpSession undoes the same steps for an open
 * session.
 */
#include "snmp_session.h"

#include <cstring>

namespace {

// The agent's IPv4 address: dotted text, else the first address of the host name.
BOOL ResolveAgent(const char* agent, in_addr* address) {
    // Text that inet_addr accepts as a dotted address is used directly; anything it rejects is
    // looked up as a host name.
    u_long dotted = inet_addr(agent);
    if (dotted != INADDR_NONE) {
        address->s_addr = dotted;
        return TRUE;
    }
    hostent* host = gethostbyname(agent);
    // Only a four-byte IPv4 entry is accepted, and the first address listed is used.
    if (!host || host->h_addrtype != AF_INET || host->h_length != 4 || !host->h_addr_list[0])
        return FALSE;
    std::memcpy(&address->s_addr, host->h_addr_list[0], 4);
    return TRUE;
}

// Opens and connects the session's socket; failures keep the socket error.
BOOL ConnectToAgent(SnmpUdpSession* session, const char* agent) {
    session->socket = socket(AF_INET, SOCK_DGRAM, 0);
    if (session->socket == INVALID_SOCKET)
        return FALSE;
    session->agent.sin_family = AF_INET;
    session->agent.sin_port = htons(kSnmpPort);
    if (!ResolveAgent(agent, &session->agent.sin_addr))
        return FALSE;
    return connect(session->socket, reinterpret_cast<sockaddr*>(&session->agent),
                   sizeof session->agent) == 0;
}

// Closes what was opened and ends the session's use of Windows Sockets, keeping the error.
void Abandon(SnmpUdpSession* session) {
    DWORD error = GetLastError();
    if (session->socket != INVALID_SOCKET)
        closesocket(session->socket);
    WSACleanup();
    LocalFree(session);
    SetLastError(error);
}

} // namespace

LPSNMP_MGR_SESSION WINAPI OpenSnmpSession(LPSTR agent, LPSTR community, INT timeout, INT retries) {
    auto* session = static_cast<SnmpUdpSession*>(LocalAlloc(LPTR, sizeof(SnmpUdpSession)));
    if (!session) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return nullptr;
    }
    // The socket is marked invalid before any failure can occur, so Abandon never closes a socket
    // that was not opened.
    session->socket = INVALID_SOCKET;
    WSADATA data;
    if (int error = WSAStartup(MAKEWORD(1, 1), &data)) {
        LocalFree(session);
        SetLastError(static_cast<DWORD>(error));
        return nullptr;
    }
    // A Windows Sockets that does not provide exactly version 1.1 is refused after startup has
    // succeeded, which is why Abandon still calls WSACleanup.
    if (data.wVersion != MAKEWORD(1, 1)) {
        SetLastError(ERROR_READ_FAULT);
        Abandon(session);
        return nullptr;
    }
    if (!agent || !community) {
        SetLastError(ERROR_INVALID_PARAMETER);
        Abandon(session);
        return nullptr;
    }
    if (!ConnectToAgent(session, agent)) {
        // The socket, lookup and connect calls in ConnectToAgent all report their errors through
        // WSAGetLastError.
        SetLastError(static_cast<DWORD>(WSAGetLastError()));
        Abandon(session);
        return nullptr;
    }
    session->community = community;
    session->timeout = timeout;
    session->retries = retries;
    session->requestId = 256;
    return session;
}

BOOL WINAPI CloseSnmpSession(LPSNMP_MGR_SESSION handle) {
    auto* session = static_cast<SnmpUdpSession*>(handle);
    if (!session)
        return TRUE;
    if (session->socket != INVALID_SOCKET)
        closesocket(session->socket);
    // Every open session made its own WSAStartup call, so each close makes one matching
    // WSACleanup.
    WSACleanup();
    LocalFree(session);
    return TRUE;
}
