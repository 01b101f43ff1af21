// One request of the own client: encode, send, wait with select for the session's time-out
// per send, and decode the GetResponse that carries the request's id.
#include "ber_encode.h"
#include "snmp_memory.h"
#include "snmp_reply.h"
#include "snmp_session.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxOtherReplies = 5;

enum class Wait { Answered, TimedOut, Failed };

// Waits until the socket is readable or the deadline passes.
BOOL WaitReadable(SOCKET s, Clock::time_point deadline, BOOL* readable) {
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    long micros = left.count() > 0 ? static_cast<long>(left.count()) : 0;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait = {static_cast<LONG>(micros / 1000000), static_cast<LONG>(micros % 1000000)};
    int ready = select(0, &set, nullptr, nullptr, &wait);
    if (ready == SOCKET_ERROR)
        return FALSE;
    *readable = ready > 0;
    return TRUE;
}

// A reply longer than the receive buffer keeps its own code, so that the caller can tell it
// from a peer that refuses the datagrams; any other failed receive is kSnmpReceiveFailed.
DWORD ReceiveFailure(int socketError) {
    return socketError == WSAEMSGSIZE ? static_cast<DWORD>(WSAEMSGSIZE) : kSnmpReceiveFailed;
}

// Receives until the answer to this request arrives or the deadline passes; other requests'
// answers are dropped, kMaxOtherReplies of them in all fail the request.
Wait AwaitReply(SnmpUdpSession* session, Clock::time_point deadline, int* otherReplies,
                SnmpReply* reply) {
    for (;;) {
        BOOL readable = FALSE;
        if (!WaitReadable(session->socket, deadline, &readable)) {
            SetLastError(static_cast<DWORD>(WSAGetLastError()));
            return Wait::Failed;
        }
        if (!readable)
            return Wait::TimedOut;
        int received = recv(session->socket, reinterpret_cast<char*>(session->receiveBuffer),
                            sizeof session->receiveBuffer, 0);
        if (received == SOCKET_ERROR) {
            SetLastError(ReceiveFailure(WSAGetLastError()));
            return Wait::Failed;
        }
        switch (DecodeSnmpReply(session->receiveBuffer, static_cast<UINT32>(received),
                                session->community, session->requestId, reply)) {
        case ReplyCheck::Accepted:
            return Wait::Answered;
        case ReplyCheck::BadFormat:
            SetLastError(ERROR_BAD_FORMAT);
            return Wait::Failed;
        case ReplyCheck::WrongCommunity:
            SetLastError(ERROR_ACCESS_DENIED);
            return Wait::Failed;
        case ReplyCheck::OtherRequest:
            if (++*otherReplies == kMaxOtherReplies) {
                SetLastError(ERROR_PATH_NOT_FOUND);
                return Wait::Failed;
            }
            break;
        }
    }
}

// Sends the encoded message up to retries + 1 times, each send waiting the session's time-out.
Wait Exchange(SnmpUdpSession* session, const SnmpBerBuffer& message, SnmpReply* reply) {
    int sends = (session->retries > 0 ? session->retries : 0) + 1;
    auto timeout = std::chrono::milliseconds(session->timeout > 0 ? session->timeout : 0);
    int otherReplies = 0;
    for (int i = 0; i < sends; ++i) {
        if (send(session->socket, reinterpret_cast<const char*>(message.bytes),
                 static_cast<int>(message.length), 0) == SOCKET_ERROR) {
            SetLastError(static_cast<DWORD>(WSAGetLastError()));
            return Wait::Failed;
        }
        Wait wait = AwaitReply(session, Clock::now() + timeout, &otherReplies, reply);
        if (wait != Wait::TimedOut)
            return wait;
    }
    SetLastError(kSnmpNoReply);
    return Wait::TimedOut;
}

} // namespace

SNMPAPI WINAPI SendSnmpRequest(LPSNMP_MGR_SESSION handle, BYTE pduType, SnmpVarBindList* list,
                               AsnInteger32* errorStatus, AsnInteger32* errorIndex) {
    auto* session = static_cast<SnmpUdpSession*>(handle);
    if (!session || !list || !list->list || list->len == 0 ||
        (pduType != SNMP_PDU_GET && pduType != SNMP_PDU_GETNEXT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SNMPAPI_ERROR;
    }
    ++session->requestId;
    SnmpBerBuffer message = {};
    if (!BerEncodeMessage(session->community, pduType, session->requestId, *list, &message)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SNMPAPI_ERROR;
    }
    SnmpReply reply;
    Wait wait = Exchange(session, message, &reply);
    BerFree(&message);
    if (wait != Wait::Answered)
        return SNMPAPI_ERROR;
    OwnSnmpValueFree(&list->list[0].value);
    list->list[0].value = reply.value;
    if (errorStatus)
        *errorStatus = reply.errorStatus;
    if (errorIndex)
        *errorIndex = reply.errorIndex;
    return SNMPAPI_NOERROR;
}
