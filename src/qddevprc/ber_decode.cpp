/*
 * Decodes the pieces of an SNMPv1 reply from BER. BerReadElement takes one tag and length out of a
 * BerReader window and moves past the contents. BerContentsReader opens a new window on an
 * element's contents, so nested SEQUENCEs are walked by repeated reads. BerDecodeInteger and
 * BerDecodeOid each work on one element's contents. WalkArcs both counts and collects the arcs of
 * an identifier, so BerIsOid can check the format without storage, while BerDecodeOid stores the
 * arcs and refuses more than 32.
 */
#include "ber_decode.h"

#include "snmp_memory.h"

#include <cstring>

namespace {

constexpr UINT kMaxDecodedArcs = 32;

BOOL IsUnsignedType(BYTE tag) {
    return tag == ASN_COUNTER32 || tag == ASN_GAUGE32 || tag == ASN_TIMETICKS;
}

// Reads one base-128 arc; fails on a cut arc or one above 32 bits.
BOOL ReadArc(const BerElement& element, UINT32* position, UINT32* arc) {
    UINT32 value = 0;
    for (;;) {
        // The check runs before the shift and fails when 7 more bits would push out high bits. For
        // example, 0x02000000 exceeds 0x01FFFFFF, so it is refused.
        if (*position >= element.length || value > (0xFFFFFFFFu >> 7))
            return FALSE;
        BYTE byte = element.contents[(*position)++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            break;
    }
    *arc = value;
    return TRUE;
}

// Walks the arcs of an identifier, writing at most room of them into arcs (may be null), and
// answers the number of arcs, or 0 for a bad format.
UINT WalkArcs(const BerElement& element, UINT32* arcs, UINT room) {
    if (element.length == 0)
        return 0;
    UINT32 position = 0, first;
    if (!ReadArc(element, &position, &first))
        return 0;
    // The first subidentifier packs the top two arcs as 40*X+Y. So 43 gives 1.3 and 82 gives 2.2,
    // and top arc 2 takes everything from 80 up, so its second arc may exceed 39.
    UINT32 top = first < 40 ? 0 : first < 80 ? 1 : 2;
    UINT32 pending[2] = {top, first - 40 * top};
    UINT count = 0;
    for (UINT32 arc : pending) {
        // count keeps growing past room, so the caller sees the true total and can reject it.
        if (arcs && count < room)
            arcs[count] = arc;
        ++count;
    }
    while (position < element.length) {
        UINT32 arc;
        if (!ReadArc(element, &position, &arc))
            return 0;
        if (arcs && count < room)
            arcs[count] = arc;
        ++count;
    }
    return count;
}

} // namespace

BOOL BerReadElement(BerReader* reader, BerElement* element) {
    UINT32 position = reader->position;
    // The tag and the first length byte must both be present.
    if (reader->end - position < 2)
        return FALSE;
    BYTE tag = reader->data[position++];
    BYTE first = reader->data[position++];
    UINT32 length = first;
    if (first & 0x80) {
        UINT32 n = first & 0x7F;
        // n of 0 (the indefinite form) is refused, as is a length field over 4 bytes.
        if (n == 0 || n > 4 || reader->end - position < n)
            return FALSE;
        length = 0;
        for (UINT32 i = 0; i < n; ++i)
            length = (length << 8) | reader->data[position++];
    }
    // Comparing against the space that is left, rather than computing position + length, keeps a
    // huge length from wrapping around.
    if (reader->end - position < length)
        return FALSE;
    *element = {tag, reader->data + position, length};
    reader->position = position + length;
    return TRUE;
}

BerReader BerContentsReader(const BerElement& element) {
    return {element.contents, 0, element.length};
}

BOOL BerDecodeInteger(const BerElement& element, LONG* value) {
    UINT32 length = element.length;
    const BYTE* bytes = element.contents;
    // A Counter32 of 0x80000000 arrives as 00 80 00 00 00. Dropping the leading zero leaves four
    // bytes, which pass into LONG with the same bits.
    if (length == 5 && IsUnsignedType(element.tag) && bytes[0] == 0) {
        ++bytes;
        --length;
    }
    if (length == 0 || length > 4)
        return FALSE;
    // result starts as all ones for a negative first byte. Bytes FF 7F trace as FFFFFFFF, then
    // FFFFFF7F, which is -129.
    UINT32 result = (bytes[0] & 0x80) ? 0xFFFFFFFFu : 0;
    for (UINT32 i = 0; i < length; ++i)
        result = (result << 8) | bytes[i];
    *value = static_cast<LONG>(result);
    return TRUE;
}

BOOL BerDecodeOid(const BerElement& element, AsnObjectIdentifier* oid) {
    *oid = {};
    UINT32 arcs[kMaxDecodedArcs];
    UINT count = WalkArcs(element, arcs, kMaxDecodedArcs);
    // Only the first 32 arcs are stored, but the full count is checked, so a longer identifier is
    // refused rather than cut short.
    if (count == 0 || count > kMaxDecodedArcs)
        return FALSE;
    // The arc array comes from OwnSnmpMemAlloc and belongs to the caller. On any failure *oid
    // stays the empty value set above.
    auto* ids = static_cast<UINT*>(OwnSnmpMemAlloc(count * sizeof(UINT)));
    if (!ids)
        return FALSE;
    // UINT and UINT32 are both 32 bits on Windows, so the arcs copy byte for byte.
    std::memcpy(ids, arcs, count * sizeof(UINT));
    *oid = {count, ids};
    return TRUE;
}

BOOL BerIsOid(const BerElement& element) {
    return WalkArcs(element, nullptr, 0) != 0;
}
