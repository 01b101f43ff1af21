/*
 * Decodes one received SNMPv1 datagram against the session's community and request id.
 * DecodeSnmpReply walks the BER layers with nested readers: the outer sequence gives the version
 * and the community, and the GetResponse PDU gives the request id. DecodeBody then reads the error
 * status, the error index and the first variable binding, whose value DecodeValue stores in memory
 * from OwnSnmpMemAlloc. On Accepted the caller owns the reply's value; on every other result the
 * value is an empty ASN_NULL.
 */
#include "snmp_reply.h"

#include "ber_decode.h"
#include "snmp_memory.h"

#include <cstring>

namespace {

BOOL ReadTagged(BerReader* reader, BYTE tag, BerElement* element) {
    return BerReadElement(reader, element) && element->tag == tag;
}

BOOL ReadInteger(BerReader* reader, LONG* value) {
    BerElement element;
    return ReadTagged(reader, ASN_INTEGER, &element) && BerDecodeInteger(element, value);
}

// A copy of the contents in memory of OwnSnmpMemAlloc; NULL values hold nothing.
BOOL CopyBytes(const BerElement& element, AsnAny* value) {
    if (element.tag == ASN_NULL)
        return TRUE;
    // One byte more than the contents is allocated. Since that memory is zero-filled, the copied
    // stream ends with a 0 byte.
    auto* stream = static_cast<BYTE*>(OwnSnmpMemAlloc(element.length + 1));
    if (!stream)
        return FALSE;
    std::memcpy(stream, element.contents, element.length);
    value->asnValue.string = {stream, element.length, TRUE};
    return TRUE;
}

BOOL DecodeValue(const BerElement& element, AsnAny* value) {
    *value = {};
    // The type is set before decoding. When decoding fails, DecodeSnmpReply's OwnSnmpValueFree
    // then frees the value according to this type.
    value->asnType = element.tag;
    switch (element.tag) {
    case ASN_INTEGER:
    case ASN_COUNTER32:
    case ASN_GAUGE32:
    case ASN_TIMETICKS:
        return BerDecodeInteger(element, &value->asnValue.number);
    case ASN_OCTETSTRING:
    case ASN_NULL:
    case ASN_SEQUENCE:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
        return CopyBytes(element, value);
    case ASN_OBJECTIDENTIFIER:
        return BerDecodeOid(element, &value->asnValue.object);
    default:
        return FALSE;
    }
}

BOOL SameCommunity(const BerElement& element, const char* community) {
    // Lengths must be equal and every byte must match, so a community that is only a prefix of the
    // received one is rejected.
    size_t length = std::strlen(community);
    return element.length == length && std::memcmp(element.contents, community, length) == 0;
}

// Error status, error index and the first binding of a GetResponse PDU's remaining contents.
ReplyCheck DecodeBody(BerReader* pdu, SnmpReply* reply) {
    BerElement list, binding, name, value;
    if (!ReadInteger(pdu, &reply->errorStatus) || !ReadInteger(pdu, &reply->errorIndex) ||
        !ReadTagged(pdu, ASN_SEQUENCE, &list))
        return ReplyCheck::BadFormat;
    // Only the first binding is read, and any further bindings in the list are ignored.
    BerReader bindings = BerContentsReader(list);
    if (!ReadTagged(&bindings, ASN_SEQUENCE, &binding))
        return ReplyCheck::BadFormat;
    BerReader parts = BerContentsReader(binding);
    if (!ReadTagged(&parts, ASN_OBJECTIDENTIFIER, &name) || !BerIsOid(name) ||
        !BerReadElement(&parts, &value) || !DecodeValue(value, &reply->value))
        return ReplyCheck::BadFormat;
    return ReplyCheck::Accepted;
}

} // namespace

ReplyCheck DecodeSnmpReply(const BYTE* data, UINT32 size, const char* community, LONG requestId,
                           SnmpReply* reply) {
    *reply = {};
    reply->value.asnType = ASN_NULL;
    BerReader datagram = {data, 0, size};
    BerElement message, communityText, pdu;
    LONG version, id;
    if (!ReadTagged(&datagram, ASN_SEQUENCE, &message))
        return ReplyCheck::BadFormat;
    BerReader fields = BerContentsReader(message);
    if (!ReadInteger(&fields, &version) || !ReadTagged(&fields, ASN_OCTETSTRING, &communityText))
        return ReplyCheck::BadFormat;
    // The community is checked before the PDU is read, so a mismatched community is reported even
    // when the rest of the message is malformed.
    if (!SameCommunity(communityText, community))
        return ReplyCheck::WrongCommunity;
    if (!ReadTagged(&fields, SNMP_PDU_RESPONSE, &pdu))
        return ReplyCheck::BadFormat;
    BerReader body = BerContentsReader(pdu);
    if (!ReadInteger(&body, &id))
        return ReplyCheck::BadFormat;
    // A well-formed answer to a different id gets its own result so that AwaitReply can keep
    // waiting instead of failing.
    if (id != requestId)
        return ReplyCheck::OtherRequest;
    ReplyCheck check = DecodeBody(&body, reply);
    if (check != ReplyCheck::Accepted) {
        OwnSnmpValueFree(&reply->value);
        *reply = {};
        reply->value.asnType = ASN_NULL;
    }
    return check;
}
