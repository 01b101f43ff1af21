/*
 * Maps a feature's option keyword to its numeric value by dispatching on where the feature's
 * options live. They may be in a global paper, tray, media or fold table, in a named or installed
 * table found by section, or in the DoubleSides table. They may also be in a plain or radio list
 * inside the OptionTable itself. Each search stops at the first match and writes the value only
 * when it finds one.
 */
#include "option_values.h"

#include "settings/installed_option_tables.h"
#include "settings/option_tables.h"

#include <cstring>

namespace {

// The first characters tell most rows apart without a call.
bool SameOption(const char* rowKeyword, const char* keyword) {
    // strncmp stops at kKeywordBytes, so two keywords that agree in their first kKeywordBytes
    // bytes count as the same.
    return rowKeyword[0] == keyword[0] && strncmp(rowKeyword, keyword, kKeywordBytes) == 0;
}

// The value of the first row with the keyword, from the row's field of that name.
template <typename Table, typename Row>
BOOL FindInTable(const Table& table, int32_t Row::*field, const char* keyword, int32_t* value) {
    size_t count = table.Count();
    for (size_t i = 0; i < count; ++i)
        if (SameOption(table.rows[i].keyword, keyword)) {
            *value = table.rows[i].*field;
            return TRUE;
        }
    return FALSE;
}

BOOL FindDoubleSides(const char* keyword, int32_t* value) {
    // Rows whose available flag is clear, such as the Duplex row that SelectDuplexKeywordRow
    // turned off, are skipped, so the keyword maps to the row that matches the binding corner.
    for (const DoubleSidesEntry* entry = DoubleSidesTable; entry->keyword[0]; ++entry)
        if (entry->available && SameOption(entry->keyword, keyword)) {
            *value = entry->value;
            return TRUE;
        }
    return FALSE;
}

template <typename Entry>
BOOL FindInList(std::span<const Entry> list, const char* keyword, int32_t* value) {
    for (const Entry& entry : list)
        if (entry.keyword[0] == keyword[0] && strcmp(entry.keyword, keyword) == 0) {
            *value = entry.value;
            return TRUE;
        }
    return FALSE;
}

} // namespace

BOOL FindOptionValue(const OptionTable& table, const char* keyword, int32_t* value) {
    switch (table.source) {
    case OptionSource::PaperTable:
        return FindInTable(PaperTable, &PaperRow::id, keyword, value);
    case OptionSource::OutPaperTable:
        return FindInTable(OutPaperTable, &OptionEntry::id, keyword, value);
    case OptionSource::TrayTable:
        return FindInTable(TrayTable, &OptionEntry::id, keyword, value);
    case OptionSource::MediaTable:
        return FindInTable(MediaTable, &OptionEntry::id, keyword, value);
    case OptionSource::OutTrayTable:
        return FindInTable(OutTrayTable, &OptionEntry::id, keyword, value);
    case OptionSource::FoldTable:
        return FindInTable(FoldTable, &OptionEntry::id, keyword, value);
    case OptionSource::Named: {
        const NamedOptionRows* rows = FindNamedOptionTable(table.section);
        // A section without a named table gives FALSE and leaves value untouched.
        return rows && FindInTable(*rows, &OptionEntry::id, keyword, value);
    }
    case OptionSource::Installed: {
        const InstalledOptionTable* rows = FindInstalledOptionTable(table.section);
        // Installed tables give the row's value field, not an id.
        return rows && FindInTable(*rows, &InstalledOptionRow::value, keyword, value);
    }
    case OptionSource::DoubleSides:
        return FindDoubleSides(keyword, value);
    case OptionSource::Plain:
        return FindInList(table.plain, keyword, value);
    case OptionSource::Radio:
        return FindInList(table.radio, keyword, value);
    case OptionSource::None:
        break;
    }
    return FALSE;
}
