/*
 * Turns dotted decimal text into an AsnObjectIdentifier. AddDigit builds the current part's number
 * digit by digit, ClosePart stores it as the next arc and resets it, and ParseOidString checks the
 * finished arcs before copying them into memory from OwnSnmpMemAlloc.
 */
#include "oid_string.h"

#include "snmp_memory.h"

#include <cstring>

namespace {

constexpr UINT kMaxArcs = 128;
// Fifteen decimal digits stay below 10^15, so the accumulator never overflows before ClosePart
// checks it against the 32-bit limit.
constexpr int kMaxDigits = 15;

struct OidParse {
    UINT32 arcs[kMaxArcs];
    UINT count = 0;
    unsigned long long number = 0;
    int digits = 0;
};

BOOL AddDigit(OidParse* parse, char c) {
    if (++parse->digits > kMaxDigits)
        return FALSE;
    parse->number = parse->number * 10 + static_cast<unsigned>(c - '0');
    return TRUE;
}

// Closes the current part into the next arc.
BOOL ClosePart(OidParse* parse) {
    if (parse->count == kMaxArcs || parse->number > 0xFFFFFFFFull)
        return FALSE;
    parse->arcs[parse->count++] = static_cast<UINT32>(parse->number);
    parse->number = 0;
    parse->digits = 0;
    return TRUE;
}

} // namespace

BOOL WINAPI ParseOidString(LPSTR text, AsnObjectIdentifier* oid) {
    if (!oid)
        return FALSE;
    *oid = {};
    if (!text)
        return FALSE;
    OidParse parse;
    for (const char* c = text; *c; ++c) {
        BOOL ok = FALSE;
        if (*c >= '0' && *c <= '9')
            ok = AddDigit(&parse, *c);
        else if (*c == '.')
            ok = c == text || ClosePart(&parse);
        if (!ok)
            return FALSE;
    }
    // The last part is closed here, so a trailing dot yields a final arc 0. For "1.3.6" the arcs
    // are 1, 3, 6 and the count is 3.
    if (!ClosePart(&parse) || parse.count < 2 || parse.arcs[0] >= 3 || parse.arcs[1] >= 40)
        return FALSE;
    auto* ids = static_cast<UINT*>(OwnSnmpMemAlloc(parse.count * sizeof(UINT)));
    if (!ids)
        return FALSE;
    std::memcpy(ids, parse.arcs, parse.count * sizeof(UINT));
    *oid = {parse.count, ids};
    return TRUE;
}
