/*
 * Keeps a fixed set of per-section text tables filled from the built-in specs, and one array of
 * message slots shared among the message tables by their slot counts. MessageSlot records the
 * highest slot handed out, so that ResetTextTables clears only the part of the array that can have
 * been written.
 */
#include "text_tables.h"

#include <common/bounded_text.h>

#include <algorithm>
#include <cstring>
#include <iterator>

char DefaultEasySetName[64];
WCHAR NoMatchEasySetText[kTextChars];
WCHAR NoPrinterFontText[kTextChars];
WCHAR VersionLineText[kTextChars];

namespace {

constexpr size_t kMaxTextRows = 24;
constexpr size_t kMaxTextTables = 24;

struct TextTable {
    const char* section;
    TextTableEntry rows[kMaxTextRows + 1];
};

TextTable TextTables[kMaxTextTables];

// A prefix sum of slot counts. For example, if table 0 has 10 slots and table 1 has 5, message 3
// of table 1 sits in slot 13.
constexpr size_t SlotsBefore(size_t table) {
    size_t slots = 0;
    for (size_t i = 0; i < table; ++i)
        slots += qd::kMessageTables[i].slots;
    return slots;
}

constexpr size_t kMessageSlots = SlotsBefore(std::size(qd::kMessageTables));
static_assert(std::size(qd::kMessageTables) == kMessageTableCount);

WCHAR MessageSlots[kMessageSlots][kMessageSlotChars];

// Slots at and past this one have not been handed out since the last reset, so they still
// hold zeros: a reset clears only the slots before it, and a fresh module's reset leaves the
// table's pages untouched.
size_t slotsHandedOut = 0;

void FillBuiltIn(TextTable& table, const qd::TextTableSpec& source) {
    table.section = source.section;
    // Every row is cleared first, the spare last one included, so rows from an earlier fill cannot
    // remain. The row after the last copied one then has an empty keyword and ends the table.
    // Source rows past 24 are dropped.
    for (TextTableEntry& row : table.rows)
        row = TextTableEntry{};
    for (size_t i = 0; i < source.rows.size() && i < kMaxTextRows; ++i) {
        table.rows[i].control = source.rows[i].control;
        table.rows[i].second = source.rows[i].second;
        CopyBoundedText(table.rows[i].keyword, source.rows[i].keyword);
    }
}

} // namespace

TextTableEntry* FindTextTable(const char* section) {
    for (TextTable& table : TextTables)
        if (table.section && strcmp(table.section, section) == 0)
            return table.rows;
    return nullptr;
}

WCHAR* MessageSlot(MessageTableId table, uint32_t number) {
    if (table < 0 || table >= kMessageTableCount || number >= qd::kMessageTables[table].slots)
        return nullptr;
    size_t slot = SlotsBefore(table) + number;
    slotsHandedOut = std::max(slotsHandedOut, slot + 1);
    return MessageSlots[slot];
}

void ResetTextTables() {
    size_t n = 0;
    for (const qd::TextTableSpec& source : qd::TextTableSpecs())
        if (n < kMaxTextTables)
            FillBuiltIn(TextTables[n++], source);
    // This clears before the counter is reset, so every slot handed out since the last reset comes
    // back as an empty string.
    memset(MessageSlots, 0, slotsHandedOut * sizeof MessageSlots[0]);
    slotsHandedOut = 0;
    CopyBoundedText(DefaultEasySetName, "Default");
    CopyBoundedText(NoMatchEasySetText, u"Untitled");
    CopyBoundedText(NoPrinterFontText, u"<Not use>");
    CopyBoundedText(VersionLineText, u"Version");
}
