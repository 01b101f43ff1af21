/*
 * Builds SNMPv1 request messages as BER in LocalAlloc buffers. BerEncodeTlv makes each encoding. A
 * constructed value starts as an empty TLV and grows through BerAppendChild, which copies the old
 * contents plus the child and re-encodes the header, because the length field may change size.
 * BerEncodeMessage nests the pieces: a SEQUENCE of version, community and PDU, where the PDU holds
 * the request id, error status, error index and a list of name-and-NULL SEQUENCEs. Every helper
 * frees its temporary parts whether it succeeds or fails.
 */
#include "ber_encode.h"

#include <cstring>

namespace {

constexpr UINT32 kMaxOidContents = 128;

// The length bytes of a header: short form, or 0x80 + n and n bytes, most significant first.
UINT32 EncodeLength(UINT32 length, BYTE* out) {
    // Lengths of 128 and up use the long form. For example, 300 becomes 82 01 2C.
    if (length < 128) {
        out[0] = static_cast<BYTE>(length);
        return 1;
    }
    // One length byte is never used in the long form, so 128 to 255 take two (200 becomes 82 00
    // C8).
    UINT32 n = length <= 0xFFFF ? 2 : length <= 0xFFFFFF ? 3 : 4;
    out[0] = static_cast<BYTE>(0x80 + n);
    for (UINT32 i = 0; i < n; ++i)
        out[1 + i] = static_cast<BYTE>(length >> (8 * (n - 1 - i)));
    return 1 + n;
}

// The size of the header at the front of an encoding made by BerEncodeTlv.
UINT32 HeaderSize(const SnmpBerBuffer& buffer) {
    // Reads bytes[1], so the buffer must hold a header written by BerEncodeTlv.
    BYTE first = buffer.bytes[1];
    return first < 0x80 ? 2 : 2 + (first & 0x7F);
}

// Base-128 groups of one arc, most significant first, all but the last with the top bit set.
UINT32 EncodeArc(UINT32 arc, BYTE* out) {
    // A 32-bit arc needs at most five 7-bit groups. For example, 300 encodes as 82 2C.
    BYTE groups[5];
    UINT32 count = 0;
    do {
        groups[count++] = static_cast<BYTE>(arc & 0x7F);
        arc >>= 7;
    } while (arc);
    for (UINT32 i = 0; i < count; ++i)
        out[i] = static_cast<BYTE>(groups[count - 1 - i] | (i + 1 < count ? 0x80 : 0));
    return count;
}

// Appends children to a constructed value made empty first; any failure frees it.
BOOL Construct(BYTE tag, const SnmpBerBuffer* children, int count, SnmpBerBuffer* out) {
    if (!BerEncodeTlv(tag, nullptr, 0, out))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        // A null child fails here, whereas BerAppendChild on its own treats a null child as adding
        // nothing.
        if (!children[i].bytes || !BerAppendChild(out, children[i])) {
            BerFree(out);
            return FALSE;
        }
    }
    return TRUE;
}

void FreeAll(SnmpBerBuffer* buffers, int count) {
    for (int i = 0; i < count; ++i)
        BerFree(&buffers[i]);
}

BOOL EncodeVarBind(const SnmpVarBind& binding, SnmpBerBuffer* out) {
    SnmpBerBuffer parts[2] = {};
    // Each binding's value is an ASN.1 NULL, so the request carries the names only.
    BOOL ok = BerEncodeOid(binding.name, &parts[0]) &&
              BerEncodeTlv(ASN_NULL, nullptr, 0, &parts[1]) &&
              Construct(ASN_SEQUENCE, parts, 2, out);
    FreeAll(parts, 2);
    return ok;
}

BOOL EncodeVarBindList(const SnmpVarBindList& list, SnmpBerBuffer* out) {
    if (!BerEncodeTlv(ASN_SEQUENCE, nullptr, 0, out))
        return FALSE;
    for (UINT i = 0; i < list.len; ++i) {
        SnmpBerBuffer binding = {};
        // The encoded binding is freed on every pass, whether or not it was appended.
        BOOL ok = EncodeVarBind(list.list[i], &binding) && BerAppendChild(out, binding);
        BerFree(&binding);
        if (!ok) {
            BerFree(out);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL EncodePdu(BYTE pduType, LONG requestId, const SnmpVarBindList& list, SnmpBerBuffer* out) {
    SnmpBerBuffer parts[4] = {};
    // The error status and error index of a request are both 0.
    BOOL ok = BerEncodeInteger(requestId, &parts[0]) && BerEncodeInteger(0, &parts[1]) &&
              BerEncodeInteger(0, &parts[2]) && EncodeVarBindList(list, &parts[3]) &&
              Construct(pduType, parts, 4, out);
    FreeAll(parts, 4);
    return ok;
}

} // namespace

void BerFree(SnmpBerBuffer* buffer) {
    // Only owned buffers are released. The buffer is always zeroed afterwards, so freeing it twice
    // does nothing more.
    if (buffer->owned && buffer->bytes)
        LocalFree(buffer->bytes);
    *buffer = {};
}

BOOL BerEncodeTlv(BYTE tag, const BYTE* contents, UINT32 length, SnmpBerBuffer* out) {
    *out = {};
    // Six bytes covers the largest header: the tag, 0x84 and four length bytes.
    BYTE header[6];
    header[0] = tag;
    UINT32 headerSize = 1 + EncodeLength(length, header + 1);
    auto* bytes = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, headerSize + length));
    if (!bytes)
        return FALSE;
    std::memcpy(bytes, header, headerSize);
    if (length)
        std::memcpy(bytes + headerSize, contents, length);
    *out = {bytes, headerSize + length, 1};
    return TRUE;
}

BOOL BerAppendChild(SnmpBerBuffer* parent, const SnmpBerBuffer& child) {
    if (!child.bytes || child.length == 0)
        return TRUE;
    // Each append allocates and copies all existing contents again, so appending k children copies
    // on the order of k² bytes.
    UINT32 headerSize = HeaderSize(*parent);
    UINT32 oldLength = parent->length - headerSize;
    auto* contents = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, oldLength + child.length));
    if (!contents)
        return FALSE;
    std::memcpy(contents, parent->bytes + headerSize, oldLength);
    std::memcpy(contents + oldLength, child.bytes, child.length);
    SnmpBerBuffer grown;
    // If re-encoding fails, parent keeps its old encoding, which is freed only after the new one
    // is ready.
    BOOL ok = BerEncodeTlv(parent->bytes[0], contents, oldLength + child.length, &grown);
    LocalFree(contents);
    if (!ok)
        return FALSE;
    BerFree(parent);
    *parent = grown;
    return TRUE;
}

BOOL BerEncodeInteger(LONG value, SnmpBerBuffer* out) {
    BYTE bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>(static_cast<UINT32>(value) >> (8 * (3 - i)));
    int start = 0;
    // A leading 00 is dropped while the next byte's top bit is clear, and a leading FF while it is
    // set. So 128 gives 00 80, -1 gives FF, and 0 gives a single 00.
    while (start < 3 && ((bytes[start] == 0x00 && !(bytes[start + 1] & 0x80)) ||
                         (bytes[start] == 0xFF && (bytes[start + 1] & 0x80))))
        ++start;
    return BerEncodeTlv(ASN_INTEGER, bytes + start, 4 - start, out);
}

BOOL BerEncodeOctetString(const char* text, SnmpBerBuffer* out) {
    *out = {};
    if (!text)
        return FALSE;
    return BerEncodeTlv(ASN_OCTETSTRING, reinterpret_cast<const BYTE*>(text),
                        static_cast<UINT32>(std::strlen(text)), out);
}

BOOL BerEncodeOid(const AsnObjectIdentifier& oid, SnmpBerBuffer* out) {
    *out = {};
    // With the first arc at most 2 and the second below 40, the packed first byte is at most 119.
    if (oid.idLength < 2 || !oid.ids || oid.ids[0] > 2 || oid.ids[1] >= 40)
        return FALSE;
    // The five spare bytes are needed because the size check runs after an arc is written, and
    // that arc may take up to five bytes past 128.
    BYTE contents[kMaxOidContents + 5];
    contents[0] = static_cast<BYTE>(40 * oid.ids[0] + oid.ids[1]);
    UINT32 length = 1;
    for (UINT i = 2; i < oid.idLength; ++i) {
        length += EncodeArc(oid.ids[i], contents + length);
        if (length > kMaxOidContents)
            return FALSE;
    }
    return BerEncodeTlv(ASN_OBJECTIDENTIFIER, contents, length, out);
}

BOOL BerEncodeMessage(const char* community, BYTE pduType, LONG requestId,
                      const SnmpVarBindList& list, SnmpBerBuffer* out) {
    *out = {};
    SnmpBerBuffer parts[3] = {};
    // Version 0 identifies SNMPv1.
    BOOL ok = BerEncodeInteger(0, &parts[0]) && BerEncodeOctetString(community, &parts[1]) &&
              EncodePdu(pduType, requestId, list, &parts[2]) &&
              Construct(ASN_SEQUENCE, parts, 3, out);
    FreeAll(parts, 3);
    return ok;
}
