// The overlay forms and colour profiles stored in the device, handed out in one local-memory
// block each, which the caller frees with the matching export.
#include "mib_exports.h"
#include "mib_table_walk.h"
#include "mib_tables.h"

#include <cstring>

namespace {

// Copies a list behind *cursor and advances it.
MibNameEntry* CopyEntries(const NameList& list, BYTE** cursor) {
    // The entries start at the cursor even for an empty list. In that case the pointer points just
    // past the data already placed.
    auto* entries = reinterpret_cast<MibNameEntry*>(*cursor);
    if (list.count())
        std::memcpy(entries, list.entries(), list.count() * sizeof(MibNameEntry));
    *cursor += list.count() * sizeof(MibNameEntry);
    return entries;
}

// The header and its entries share one LPTR block, which is zero-filled, so a single LocalFree
// releases both. The entries pointer points inside that same block.
MibOverlayList* MakeOverlayBlock(const NameList& list) {
    auto* block = static_cast<MibOverlayList*>(
        LocalAlloc(LPTR, sizeof(MibOverlayList) + list.count() * sizeof(MibNameEntry)));
    if (!block)
        return nullptr;
    // block + 1 is the first byte after the header. The header's size is two pointers, so the
    // entries start pointer-aligned.
    BYTE* cursor = reinterpret_cast<BYTE*>(block + 1);
    block->count = list.count();
    block->entries = CopyEntries(list, &cursor);
    return block;
}

// Sums all three counts so that one allocation holds the header and every entry.
MibProfileLists* MakeProfileBlock(const NameList (&lists)[3]) {
    SIZE_T total = 0;
    for (auto& list : lists)
        total += list.count();
    auto* block = static_cast<MibProfileLists*>(
        LocalAlloc(LPTR, sizeof(MibProfileLists) + total * sizeof(MibNameEntry)));
    if (!block)
        return nullptr;
    BYTE* cursor = reinterpret_cast<BYTE*>(block + 1);
    // Each list's entries are placed right after the previous list's, with list 0 first.
    for (int i = 0; i < 3; ++i)
        block->lists[i] = {lists[i].count(), CopyEntries(lists[i], &cursor)};
    return block;
}

} // namespace

extern "C" {

// kind picks filters[0] or filters[1]. Any value above 1 fails with ERROR_INVALID_PARAMETER after
// the session opens.
QD_EXPORT MibOverlayList* WINAPI MIB_OverlayRequest(LPCSTR agent, DWORD kind) {
    if (!IsSnmpLayerBound() || !IsAgentGiven(agent))
        return nullptr;
    MibSession session(agent, kQueryTimeout, kQueryRetries);
    if (!session.IsOpen())
        return nullptr;
    if (kind > 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    NameList list;
    if (!WalkNameTable(session, kOverlayTable.columnA, kOverlayTable.columnB,
                       &kOverlayTable.filters[kind], 1, &list))
        return nullptr;
    // The NameList frees its own storage when this returns, after its entries have been copied
    // into the block.
    return MakeOverlayBlock(list);
}

// Returns null in every case, so the caller can overwrite its pointer with the result.
QD_EXPORT MibOverlayList* WINAPI MIB_FreeOverlayInfo(MibOverlayList* block) {
    if (IsSnmpLayerBound() && block)
        LocalFree(block);
    return nullptr;
}

// All three filters are checked in one walk, so one row can appear in several of the three lists.
QD_EXPORT MibProfileLists* WINAPI MIB_ProfileRequest(LPCSTR agent) {
    if (!IsSnmpLayerBound() || !IsAgentGiven(agent))
        return nullptr;
    MibSession session(agent, kQueryTimeout, kQueryRetries);
    if (!session.IsOpen())
        return nullptr;
    NameList lists[3];
    if (!WalkNameTable(session, kProfileTable.columnA, kProfileTable.columnB, kProfileTable.filters,
                       3, lists))
        return nullptr;
    return MakeProfileBlock(lists);
}

QD_EXPORT MibProfileLists* WINAPI MIB_FreeProfileInfo(MibProfileLists* block) {
    if (IsSnmpLayerBound() && block)
        LocalFree(block);
    return nullptr;
}

} // extern "C"
