/*
 * Stores the display order of favourites as one text value "<kind>,<name>" per entry plus a count,
 * and applies a stored order to a list. Reading goes ReadEntry, ParseEntry, KindOfText; writing
 * formats every entry first, then hands them to WriteNumberedItems and TrimList inside a run of
 * guarded writes. CollectEasySetOrder and ReorderEasySets turn a list into an order and back,
 * matching nodes by exact name and kind.
 */
#include "easyset_order.h"

#include "numbered_list.h"

#include <common/bounded_text.h>

namespace {

constexpr WCHAR kCountName[] = u"EasySetOrderCnt";
constexpr WCHAR kEntryPattern[] = u"EasySetOrder%02d";
constexpr DWORD kEntryBytes = 384;
// 384 bytes hold 192 wide chars.
constexpr int kEntryChars = kEntryBytes / sizeof(WCHAR);

// The number before the comma, as the stored kind: 0 shared, any other number personal.
int32_t KindOfText(LPCWSTR text, LPCWSTR comma) {
    // A sign is skipped; any nonzero digit before the comma makes the kind personal, so "0" and
    // "-00" are shared, "1" and "07" personal, and text without digits reads as shared.
    if (text < comma && (*text == u'-' || *text == u'+'))
        ++text;
    for (; text < comma && *text >= u'0' && *text <= u'9'; ++text) {
        if (*text != u'0')
            return kEasySetPersonal;
    }
    return kEasySetShared;
}

// An entry from its stored text; FALSE when it has no comma or its name does not fit.
bool ParseEntry(LPCWSTR text, EasySetOrderEntry* entry) {
    LPCWSTR comma = text;
    while (*comma && *comma != u',')
        ++comma;
    // Without a comma the entry is rejected and ReadEasySetOrder skips it.
    if (!*comma)
        return false;
    entry->Kind = KindOfText(text, comma);
    // The name is everything after the comma, narrowed to the system code page; a result of 0
    // means it failed to convert or did not fit the 64-byte name.
    return WideCharToMultiByte(CP_ACP, 0, comma + 1, -1, entry->Name, sizeof entry->Name, nullptr,
                               nullptr) > 0;
}

bool ReadEntry(ValueStore& store, DWORD number, EasySetOrderEntry* entry) {
    WCHAR name[kValueNameChars];
    NumberedValueName(name, kEntryPattern, number);
    WCHAR text[kEntryChars + 1];
    DWORD type = 0, size = 0;
    // At most 384 bytes go into a buffer one char larger, leaving room for a terminator.
    if (store.Read(name, &type, reinterpret_cast<BYTE*>(text), kEntryBytes, &size) != ERROR_SUCCESS)
        return false;
    // The stored value need not end in a zero; size/2 is at most 192, the spare last char.
    text[size / sizeof(WCHAR)] = 0;
    return ParseEntry(text, entry);
}

// "<kind>,<name>" with the name widened from the system code page.
void FormatEntry(const EasySetOrderEntry& entry, WCHAR (&text)[kEntryChars]) {
    WCHAR name[kEasySetNameBytes + 1] = {};
    // Only the bytes before the first zero, up to 64, are widened; name has one extra char and
    // starts zeroed, so it stays terminated.
    int length = static_cast<int>(BoundedLength(entry.Name, kEasySetNameBytes));
    MultiByteToWideChar(CP_ACP, 0, entry.Name, length, name, kEasySetNameBytes);
    // Kind 1 and name Draft give "1,Draft"; at most 11 digits, a comma and 64 chars fit the
    // 192-char buffer.
    wsprintfW(text, u"%d,%s", entry.Kind, name);
}

} // namespace

void ReadEasySetOrder(LPCWSTR maker, LPCWSTR printerName, EasySetOrderList* order) {
    if (!order)
        return;
    // Emptied first, so a key that will not open leaves the order empty.
    order->Count = 0;
    UserKeyStore store;
    if (store.Open(maker, printerName, false) == ERROR_SUCCESS)
        ReadEasySetOrder(store, order);
}

void ReadEasySetOrder(ValueStore& store, EasySetOrderList* order) {
    if (!order)
        return;
    order->Count = 0;
    DWORD count = 0;
    if (!ReadCountValue(store, kCountName, &count))
        return;
    // Numbers start at 1 and a count above 50 is capped. A bad entry leaves no gap: count 3 with
    // entry 2 malformed gives two entries.
    for (DWORD number = 1; number <= count && number <= kEasySetOrderEntries; ++number) {
        // A failed read may leave partial data in this slot; the next entry overwrites it, since
        // Count did not advance.
        if (ReadEntry(store, number, &order->Entries[order->Count]))
            ++order->Count;
    }
}

DWORD WriteEasySetOrder(GuardedWrites& writes, const EasySetOrderList* order) {
    // A count over 50 is refused before anything is written.
    if (!order || order->Count > kEasySetOrderEntries)
        return ERROR_INVALID_PARAMETER;
    WCHAR texts[kEasySetOrderEntries][kEntryChars];
    ListItem items[kEasySetOrderEntries];
    for (DWORD i = 0; i < order->Count; ++i) {
        FormatEntry(order->Entries[i], texts[i]);
        // Bytes including the terminating zero.
        DWORD size = (lstrlenW(texts[i]) + 1) * sizeof(WCHAR);
        items[i] = {REG_SZ, reinterpret_cast<const BYTE*>(texts[i]), size};
    }
    // A nonzero result is passed on as it is, and nothing is trimmed.
    if (DWORD result = WriteNumberedItems(writes, kCountName, kEntryPattern, items, order->Count))
        return result;
    // Only the entries a reader looks at are trimmed, and they come back with the run.
    TrimList(writes, kEntryPattern, order->Count, ListTrim::DeleteUntilMissing,
             kEasySetOrderEntries);
    // The trim's outcome is read from the run, since TrimList's own result is not checked.
    return writes.Failure();
}

BOOL WriteEasySetOrder(ValueStore& store, const EasySetOrderList* order) {
    // A guarded run sized for 51 values of up to 384 bytes wraps the write.
    return WriteGuarded(store, kEasySetOrderWrites, kEntryBytes,
                        [&](GuardedWrites& writes) { return WriteEasySetOrder(writes, order); });
}

void CollectEasySetOrder(const EasySetList* list, EasySetOrderList* order) {
    // The list is read without a null check; nodes past the 50th are left out.
    order->Count = 0;
    for (EasySetNode* node = list->First; node && order->Count < kEasySetOrderEntries;
         node = node->Next) {
        EasySetOrderEntry& entry = order->Entries[order->Count++];
        CopyBoundedText(entry.Name, kEasySetNameBytes, node->Record.Name, kEasySetNameBytes);
        entry.Kind = node->Kind;
    }
}

void ReorderEasySets(const EasySetOrderList* order, EasySetList* list) {
    if (!order || !list)
        return;
    EasySetList ordered = {};
    // Capped at 50 so a larger Count cannot run past Entries.
    DWORD count = order->Count < kEasySetOrderEntries ? order->Count : kEasySetOrderEntries;
    for (DWORD i = 0; i < count; ++i) {
        const EasySetOrderEntry& entry = order->Entries[i];
        // Each match leaves list, so a name repeated in the order moves the next node of that
        // name: order A, A over nodes A1, A2 moves A1, then A2.
        if (EasySetNode* node = FindEasySet(list, entry.Name, entry.Kind))
            MoveEasySetToEnd(list, node, &ordered);
    }
    // Nodes the order did not name follow in their old order.
    while (list->First)
        MoveEasySetToEnd(list, list->First, &ordered);
    // Only First and Last are replaced; Current still points at the same node, which has merely
    // moved.
    list->First = ordered.First;
    list->Last = ordered.Last;
}
