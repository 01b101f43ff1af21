/*
 * Builds the built-in list of each installable option and the Configure page's option list, and
 * maps an option keyword and its position to the value the option takes.
 * ResetInstalledOptionTables refills every list in Tables from the shared feature keywords, then
 * rebuilds DeviceOptionTable, linking each row to its list by keyword, and then resets
 * DefaultDeviceOptions. Keyword lookups ignore ASCII case and search Tables in its order.
 */
#include "installed_option_tables.h"

#include <common/feature_keywords.h>

FixedTable<DeviceOptionRow, kDeviceOptionTableRows> DeviceOptionTable;
DeviceOptions DefaultDeviceOptions;

namespace {

using R = InstalledValueRule;
using D = DeviceOptions;

// The kinds here match those in kBuiltInConfigureOptions for the same keyword: OpMemory 0, OpHDD
// 1, OpDuplex 12.
InstalledOptionTable Tables[] = {
    {"OpMemory", 0, kMemoryOptionRoom, R::LeadingNumber, nullptr, &D::OpMemory, {}},
    {"OpHDD", 1, kEnablingOptionRoom, R::Enabling, "EnaOpHDD", &D::OpHDD, {}},
    {"OpDuplex", 12, kEnablingOptionRoom, R::Enabling, "EnaOpDuplex", &D::OpDuplex, {}},
    {"PrnModel", 21, kInstalledOptionRoom, R::Position, nullptr, &D::PrnModel, {}},
    {"OpInTray", 22, kInstalledOptionRoom, R::Position, nullptr, &D::OpInTray, {}},
    {"OpOutTray", 23, kInstalledOptionRoom, R::Position, nullptr, &D::OpOutTray, {}},
    {"OpPunchKit", 24, kInstalledOptionRoom, R::Position, nullptr, &D::OpPunchKit, {}},
    {"OpMailBinKit", 25, kInstalledOptionRoom, R::Position, nullptr, &D::OpMailBinKit, {}},
    {"OpSaddleKit", 26, kInstalledOptionRoom, R::Position, nullptr, &D::OpSaddleKit, {}},
};

// The Configure page's built-in option list: keyword and kind.
struct BuiltInDeviceOption {
    const char* keyword;
    int32_t kind;
};
constexpr BuiltInDeviceOption kBuiltInConfigureOptions[] = {
    {"OpMemory", 0},  {"OpHDD", 1},      {"OpManualFeed", 2},
    {"OpInTray1", 4}, {"OpOutTray1", 8}, {"OpDuplex", 12},
};

// The built-in list of an option: the option keywords of its feature.
void FillBuiltIn(InstalledOptionTable& table) {
    // Clears every row, including those past room, so no row from an earlier fill is left behind
    // the new end row.
    for (InstalledOptionRow& row : table.rows)
        row = InstalledOptionRow{};
    const qd::FeatureKeywords* feature = qd::FindFeatureKeywords(table.section);
    size_t count = feature ? feature->options.size() : 0;
    // Stops at room rather than at the array size, so a feature with more keywords than room is
    // cut there and the end row stays empty.
    for (size_t i = 0; i < count && i < table.room; ++i) {
        InstalledOptionRow& row = table.rows[i];
        SetRowKeyword(row.keyword, feature->options[i]);
        SetRowNameFromKeyword(row.name, feature->options[i]);
        row.value = table.ValueOf(row.keyword, i);
    }
}

} // namespace

size_t InstalledOptionTable::Count() const {
    size_t n = 0;
    // Stops at room even when no empty row comes first, so a full list counts exactly room rows.
    while (n < room && !IsEndRow(rows[n]))
        ++n;
    return n;
}

int32_t InstalledOptionTable::ValueOf(const char* keyword, size_t position) const {
    switch (rule) {
    case R::LeadingNumber:
        // "512MB" gives 512, and a keyword that starts with no digit gives 0.
        return LeadingNumber(keyword);
    case R::Enabling:
        // For OpHDD, "EnaOpHDD" gives 1 and any other keyword gives 0.
        return SameKeyword(keyword, enablingKeyword) ? 1 : 0;
    case R::Position:
        break;
    }
    // Position rule: the third keyword of the list gets 2.
    return static_cast<int32_t>(position);
}

std::span<InstalledOptionTable> InstalledOptionTables() {
    return Tables;
}

InstalledOptionTable* FindInstalledOptionTable(const char* keyword) {
    for (InstalledOptionTable& table : Tables)
        if (SameKeyword(table.section, keyword))
            return &table;
    return nullptr;
}

int32_t DeviceOptionKind(const char* keyword) {
    const InstalledOptionTable* table = FindInstalledOptionTable(keyword);
    // A keyword that matches no list gets 0, the same kind that OpMemory has.
    return table ? table->kind : 0;
}

void ResetInstalledOptionTables() {
    for (InstalledOptionTable& table : Tables)
        FillBuiltIn(table);
    // Cleared first so that every row after the six built-in rows stays an end row.
    DeviceOptionTable.Clear();
    size_t i = 0;
    for (const BuiltInDeviceOption& option : kBuiltInConfigureOptions) {
        DeviceOptionRow& row = DeviceOptionTable.rows[i++];
        SetRowKeyword(row.keyword, option.keyword);
        SetRowNameFromKeyword(row.name, option.keyword);
        row.kind = option.kind;
        // Only OpMemory, OpHDD and OpDuplex find a list. OpManualFeed, OpInTray1 and OpOutTray1
        // match no section exactly, so their rows keep nullptr.
        row.table = FindInstalledOptionTable(option.keyword);
    }
    DefaultDeviceOptions = kBuiltInDeviceOptions;
}
