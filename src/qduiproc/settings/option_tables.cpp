/*
 * Defines the process-wide option tables and limits, and their built-in state. Each table is
 * cleared and refilled from the shared row specs of its section, with keywords used as names.
 * Paper rows also take their sizes, their sizes in points and their margins from the built-in
 * paper data. Sections whose names go by position each get their own table, found by exact section
 * name.
 */
#include "option_tables.h"

#include "built_in_papers.h"

#include <common/option_table_rows.h>
#include <common/unit_conversions.h>

#include <cstring>
#include <type_traits>

PaperTableRows PaperTable;
FixedTable<OptionEntry, kOutPaperTableRows> OutPaperTable;
FixedTable<OptionEntry, kTrayTableRows> TrayTable;
FixedTable<OptionEntry, kMediaTableRows> MediaTable;
FixedTable<OptionEntry, kOutTrayTableRows> OutTrayTable;
FixedTable<OptionEntry, kFoldTableRows> FoldTable;

CopiesLimits CopiesLimit;
RangeLimits UserPaperWidthLimit;
RangeLimits UserPaperLengthLimit;

namespace {

struct NamedOptionTable {
    const char* section;
    NamedOptionRows rows;
};

// One table per keyword-only section of the shared row lists, in their order.
constexpr size_t kMaxNamedTables = 32;
NamedOptionTable NamedTables[kMaxNamedTables];

void FillPaperRow(PaperRow& row, const qd::OptionRowSpec& source) {
    SetRowKeyword(row.keyword, source.keyword);
    SetRowNameFromKeyword(row.name, source.keyword);
    row.id = source.id;
    PaperSize size = BuiltInPaperSize(source.id);
    row.width = size.width;
    row.length = size.length;
    row.widthPoints = TenthMmToPoints(size.width);
    row.lengthPoints = TenthMmToPoints(size.length);
    // All four margins take the same built-in value for the paper id.
    for (int32_t& margin : row.margins)
        margin = BuiltInPaperMargin(source.id);
}

void FillOptionRow(OptionEntry& row, const qd::OptionRowSpec& source) {
    SetRowKeyword(row.keyword, source.keyword);
    SetRowNameFromKeyword(row.name, source.keyword);
    // extra is not set here, so it stays 0 from the table's Clear.
    row.id = source.id;
}

template <typename Table> void FillBuiltIn(Table& table, const char* section) {
    table.Clear();
    const qd::OptionTableSpec* source = qd::FindOptionTableSpec(section);
    size_t count = source ? source->rows.size() : 0;
    // Rows past kRoom are dropped so the last row stays empty, and if constexpr picks the paper
    // filler at compile time.
    for (size_t i = 0; i < count && i < Table::kRoom; ++i) {
        if constexpr (std::is_same_v<typename Table::RowType, PaperRow>)
            FillPaperRow(table.rows[i], source->rows[i]);
        else
            FillOptionRow(table.rows[i], source->rows[i]);
    }
}

void ResetNamedTables() {
    size_t n = 0;
    for (const qd::OptionTableSpec& source : qd::OptionTableSpecs()) {
        // Only sections whose names go by position get a table. Once 32 tables exist, later
        // sections are skipped, and the loop does not stop.
        if (!source.namesByPosition || n == kMaxNamedTables)
            continue;
        NamedTables[n].section = source.section;
        FillBuiltIn(NamedTables[n].rows, source.section);
        ++n;
    }
}

} // namespace

NamedOptionRows* FindNamedOptionTable(const char* section) {
    for (NamedOptionTable& table : NamedTables)
        if (table.section && strcmp(table.section, section) == 0)
            return &table.rows;
    return nullptr;
}

void ResetOptionTables() {
    FillBuiltIn(PaperTable, "PaperSize");
    FillBuiltIn(OutPaperTable, "OutPaperSize");
    FillBuiltIn(TrayTable, "InTray");
    FillBuiltIn(MediaTable, "PaperType");
    FillBuiltIn(OutTrayTable, "OutTray");
    FillBuiltIn(FoldTable, "Fold");
    ResetNamedTables();
    // In 0.1 mm: copies run from 1 to 9999, paper width from 90 to 311 mm with a default of 210
    // mm, and length from 140 to 1200 mm with a default of 297 mm.
    CopiesLimit = CopiesLimits{9999, 1};
    UserPaperWidthLimit = RangeLimits{900, 3110, 2100};
    UserPaperLengthLimit = RangeLimits{1400, 12000, 2970};
}
