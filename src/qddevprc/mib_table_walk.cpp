/*
 * Collects name tables from the device row by row into growing lists. For each row it first reads
 * columnB, and an empty value ends the walk. It then reads each filter column, and only for rows
 * that match at least one filter does it read columnA. The row is appended to every list whose
 * filter matched. Each row therefore costs one GET, plus one per filter, plus one more when it is
 * kept.
 */
#include "mib_table_walk.h"

#include <cstdio>
#include <cstring>

namespace {

// The upper bound on rows when no empty columnB appears first.
constexpr int kLastRow = 32767;

// Row 12 gives ".12". Sixteen bytes hold any int with its dot.
void RowSuffix(int row, char (&suffix)[16]) {
    std::snprintf(suffix, sizeof suffix, ".%d", row);
}

// The row's text in the column, or an empty text when the answer is no string or an error.
BOOL GetRowString(const MibSession& session, const char* column, int row, char* buffer,
                  DWORD size) {
    char suffix[16];
    RowSuffix(row, suffix);
    MibAnswer answer;
    if (!MibGetJoined(session, column, suffix, &answer))
        return FALSE;
    // A non-string answer or an error answer is cleared to an empty text, so such a row ends the
    // walk in WalkNameTable.
    if (!VarBindString(answer, buffer, size))
        std::memset(buffer, 0, size);
    return TRUE;
}

BOOL GetRowInteger(const MibSession& session, const char* column, int row, LONG* value,
                   BOOL* valid) {
    char suffix[16];
    RowSuffix(row, suffix);
    MibAnswer answer;
    if (!MibGetJoined(session, column, suffix, &answer))
        return FALSE;
    *valid = VarBindInteger(answer, value);
    return TRUE;
}

BOOL MatchesFilter(const MibSession& session, const MibFilter& filter, int row, BOOL* matches) {
    LONG value;
    BOOL valid;
    if (!GetRowInteger(session, filter.oid, row, &value, &valid))
        return FALSE;
    *matches = FALSE;
    // An unreadable filter value matches no value.
    for (DWORD i = 0; valid && i < filter.valueCount; ++i)
        if (filter.values[i] == value)
            *matches = TRUE;
    return TRUE;
}

} // namespace

NameList::~NameList() {
    if (entries_)
        LocalFree(entries_);
}

BOOL NameList::Append(const MibNameEntry& entry) {
    if (count_ == room_) {
        // Capacity doubles from 8 (8, 16, 32 …). If LocalReAlloc fails the old block remains and
        // is freed by the destructor.
        DWORD room = room_ ? room_ * 2 : 8;
        void* grown = entries_ ? LocalReAlloc(entries_, room * sizeof(MibNameEntry), LMEM_MOVEABLE)
                               : LocalAlloc(LMEM_FIXED, room * sizeof(MibNameEntry));
        if (!grown)
            return FALSE;
        entries_ = static_cast<MibNameEntry*>(grown);
        room_ = room;
    }
    entries_[count_++] = entry;
    return TRUE;
}

BOOL WalkNameTable(const MibSession& session, const char* columnA, const char* columnB,
                   const MibFilter* filters, int filterCount, NameList* lists) {
    for (int row = 1; row <= kLastRow; ++row) {
        MibNameEntry entry = {};
        if (!GetRowString(session, columnB, row, entry.columnB, sizeof entry.columnB))
            return FALSE;
        // An empty columnB is the normal end of the table and reports success.
        if (!entry.columnB[0])
            return TRUE;
        // filterCount must not exceed kMaxFilters.
        BOOL matches[kMaxFilters] = {};
        BOOL any = FALSE;
        for (int f = 0; f < filterCount; ++f) {
            if (!MatchesFilter(session, filters[f], row, &matches[f]))
                return FALSE;
            any = any || matches[f];
        }
        // Rows that match no filter are skipped without reading columnA.
        if (!any)
            continue;
        if (!GetRowString(session, columnA, row, entry.columnA, sizeof entry.columnA))
            return FALSE;
        for (int f = 0; f < filterCount; ++f)
            if (matches[f] && !lists[f].Append(entry))
                return FALSE;
    }
    return TRUE;
}
