// BER decoding of the pieces of an SNMPv1 reply. Every read is bounded by the element that
// holds it; anything that would run past it is a bad format.
#pragma once

#include <windows.h>
#include <snmp.h>

// A window on received bytes: the next element is read at position, and nothing at or past
// end belongs to the window.
struct BerReader {
    const BYTE* data;
    UINT32 position;
    UINT32 end;
};

struct BerElement {
    BYTE tag;
    const BYTE* contents;
    UINT32 length;
};

// Reads the next element's header and skips its contents: a long length form 0x80 + n takes
// exactly n (1 to 4) following bytes; the contents must lie inside the reader's window.
BOOL BerReadElement(BerReader* reader, BerElement* element);
// A reader over an element's contents.
BerReader BerContentsReader(const BerElement& element);

// INTEGER, Counter32, Gauge32 and TimeTicks contents: one to four bytes of big-endian two's
// complement, sign-extended; the unsigned types may take a fifth, leading zero byte.
BOOL BerDecodeInteger(const BerElement& element, LONG* value);
// OBJECT IDENTIFIER contents into a new arc array of OwnSnmpMemAlloc: at most 32 arcs of 32
// bits each; empty or cut contents are a bad format.
BOOL BerDecodeOid(const BerElement& element, AsnObjectIdentifier* oid);
// True when the contents are well-formed OBJECT IDENTIFIER contents of any number of arcs.
BOOL BerIsOid(const BerElement& element);
