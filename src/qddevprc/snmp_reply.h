// Decoding of one received datagram as the GetResponse to a request of the own client.
#pragma once

#include <windows.h>
#include <snmp.h>

enum class ReplyCheck {
    Accepted,       // the answer to this request; the reply is filled
    BadFormat,      // malformed, cut, not a GetResponse or a value of an unknown type
    WrongCommunity, // another community than the session's
    OtherRequest,   // a well-formed answer to another request id
};

struct SnmpReply {
    AsnInteger32 errorStatus;
    AsnInteger32 errorIndex;
    AsnAny value; // the first binding's value; owns its storage (OwnSnmpValueFree)
};

// Checks, in order: outer SEQUENCE, version INTEGER, community, GetResponse PDU, request id;
// then reads error status and index and the first binding (its name must be an identifier,
// its value one of the SNMPv1 types).
ReplyCheck DecodeSnmpReply(const BYTE* data, UINT32 size, const char* community, LONG requestId,
                           SnmpReply* reply);
