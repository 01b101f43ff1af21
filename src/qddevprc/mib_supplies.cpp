// The marker supplies: levels in percent with their bar colours, and the waste status.
#include "mib_exports.h"
#include "mib_query.h"
#include "mib_tables.h"

namespace {

// Linear search by SameName, so item names match case-insensitively. Null means no such item.
const MibSupplyItem* FindSupplyItem(const char* name) {
    for (DWORD i = 0; i < kSupplyTable.itemCount; ++i)
        if (SameName(kSupplyTable.items[i].name, name))
            return &kSupplyTable.items[i];
    return nullptr;
}

// Fails both when the request fails and when the answer is not an error-free integer.
BOOL GetInteger(const MibSession& session, const char* column, const char* suffix, LONG* value) {
    MibAnswer answer;
    return MibGetJoined(session, column, suffix, &answer) && VarBindInteger(answer, value);
}

// A level of a status item: 0 empty-like, 1 low-like, -3 or 2 and above enough.
LONG StatusOf(LONG level, LONG flag) {
    // With flag 1, level 0 gives 4 and level 1 gives 3. With flag 0 they give 1 and 2. Any other
    // negative level except -3, such as -1, gives 0.
    if (level == 0)
        return flag ? 4 : 1;
    if (level == 1)
        return flag ? 3 : 2;
    if (level == -3 || level >= 2)
        return 5;
    return 0;
}

// Reads the maximum and the level at the same suffix in the two supply columns. Items that are not
// queried succeed without any request and leave the entry zeroed.
BOOL QuerySupply(const MibSession& session, const MibSupplyItem& item, MibSupplyEntry* entry) {
    if (item.kind == kSupplyNotQueried)
        return TRUE;
    LONG maximum, level;
    if (!GetInteger(session, kSupplyTable.oidMax, item.suffix, &maximum) ||
        !GetInteger(session, kSupplyTable.oidLevel, item.suffix, &level))
        return FALSE;
    if (item.kind == kSupplyLevel) {
        // MulDiv rounds, so level 37 with maximum 80 gives 46. A non-positive maximum gives 100
        // for any positive level and 0 otherwise.
        LONG percent = maximum > 0 ? MulDiv(level, 100, maximum) : level > 0 ? 100 : 0;
        // A percentage outside 0..100 counts as a failed query. This catches a negative level or
        // MulDiv's -1 on overflow.
        if (percent < 0 || percent > 100)
            return FALSE;
        *entry = {{}, kSupplyLevel, percent, item.colour};
        return TRUE;
    }
    if (item.kind == kSupplyStatus) {
        *entry = {{}, kSupplyStatus, StatusOf(level, item.flag), 0};
        return TRUE;
    }
    return FALSE;
}

} // namespace

extern "C" {

// Any failed supply query leaves that entry not queried with zero values, and the call still
// returns TRUE.
QD_EXPORT BOOL WINAPI MIB_MrkSupRequest(LPCSTR agent, DWORD count, MibSupplyEntry* entries) {
    if (!IsSnmpLayerBound() || !AreArgumentsGiven(agent, entries))
        return FALSE;
    MibSession session(agent, kQueryTimeout, kQueryRetries);
    if (!session.IsOpen())
        return FALSE;
    for (DWORD i = 0; i < count; ++i) {
        MibSupplyEntry& entry = entries[i];
        // The outputs are reset before the lookup, so entries left unfilled show not queried.
        entry.kind = kSupplyNotQueried;
        entry.value = 0;
        entry.extra = 0;
        const MibSupplyItem* item = FindSupplyItem(entry.name);
        // An unknown name stops the loop with FALSE. The entries before it are already filled.
        if (!item) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        MibSupplyEntry answer = {};
        if (QuerySupply(session, *item, &answer)) {
            entry.kind = answer.kind;
            entry.value = answer.value;
            entry.extra = answer.extra;
        }
    }
    return TRUE;
}

} // extern "C"
