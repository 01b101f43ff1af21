// BER encoding of SNMPv1 messages (X.690 as RFC 1157 uses it) into owned byte buffers.
// Every encoder answers FALSE, with an empty buffer, when the value cannot be encoded.
#pragma once

#include <windows.h>
#include <snmp.h>

struct SnmpBerBuffer {
    BYTE* bytes; // null: nothing encoded
    UINT32 length;
    UINT32 owned; // 1 when bytes must be freed
};

void BerFree(SnmpBerBuffer* buffer);

// One tag-length-value: short length form below 128, otherwise 0x80 + n length bytes
// (n = 2 up to 65535, 3 up to 16777215, else 4).
BOOL BerEncodeTlv(BYTE tag, const BYTE* contents, UINT32 length, SnmpBerBuffer* out);
// Re-encodes the constructed value in parent with the child's whole encoding appended to its
// contents; an empty child adds nothing.
BOOL BerAppendChild(SnmpBerBuffer* parent, const SnmpBerBuffer& child);

// INTEGER: the fewest two's-complement bytes, at least one.
BOOL BerEncodeInteger(LONG value, SnmpBerBuffer* out);
// OCTET STRING of the text's bytes without the terminating NUL.
BOOL BerEncodeOctetString(const char* text, SnmpBerBuffer* out);
// OBJECT IDENTIFIER: at least two arcs, the first below 3 and the second below 40, and at
// most 128 content bytes.
BOOL BerEncodeOid(const AsnObjectIdentifier& oid, SnmpBerBuffer* out);
// The whole request message: SEQUENCE of version 0 (SNMPv1), the community and the PDU of
// the given type around the request id, error status and index 0 and the bindings, each the
// binding's name with a NULL value (the requests ask for values and carry none).
BOOL BerEncodeMessage(const char* community, BYTE pduType, LONG requestId,
                      const SnmpVarBindList& list, SnmpBerBuffer* out);
