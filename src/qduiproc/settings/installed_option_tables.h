// The installable options: the Configure page's list of options (DeviceOptionTable), the
// option list of each installable option, and the process-wide default installed options.
// Filled from the capability file at load and only read afterwards.
#pragma once

#include "fixed_table.h"

#include <common/cap_table_rooms.h>
#include <common/device_options.h>

#include <span>

struct InstalledOptionRow {
    WCHAR name[kNameChars];
    char keyword[kKeywordBytes];
    int32_t value; // the value the DeviceOptions field takes for this option
};

inline bool IsEndRow(const InstalledOptionRow& row) {
    return row.keyword[0] == 0;
}

// How an option's value follows from its keyword and position.
enum class InstalledValueRule {
    Position,      // its position in the list
    LeadingNumber, // the number the keyword starts with (memory in MB)
    Enabling,      // 1 when the keyword is the enabling keyword, else 0
};

struct InstalledOptionTable {
    const char* section; // the capability-file section, also the option's keyword
    int32_t kind;        // the Configure page's kind of the option
    size_t room;         // rows the loader may fill; the row behind them stays empty
    InstalledValueRule rule;
    const char* enablingKeyword;    // for InstalledValueRule::Enabling
    uint16_t DeviceOptions::*field; // the installed-options field its default sets
    InstalledOptionRow rows[kInstalledOptionRoom + 1];

    size_t Count() const;
    int32_t ValueOf(const char* keyword, size_t position) const;
};

// A row of the Configure page's option list.
struct DeviceOptionRow {
    WCHAR name[kNameChars];
    char keyword[kKeywordBytes];
    int32_t kind;
    InstalledOptionTable* table; // nullptr for options without a list
};

inline bool IsEndRow(const DeviceOptionRow& row) {
    return row.keyword[0] == 0;
}

extern FixedTable<DeviceOptionRow, kDeviceOptionTableRows> DeviceOptionTable;

// The process-wide default installed options.
extern DeviceOptions DefaultDeviceOptions;

// Every option list, in the loader's order.
std::span<InstalledOptionTable> InstalledOptionTables();
// The option list of an installable option, by keyword without regard to case; nullptr when
// the keyword names none.
InstalledOptionTable* FindInstalledOptionTable(const char* keyword);
// The Configure page's kind of an option keyword: that of its list, 0 for any other.
int32_t DeviceOptionKind(const char* keyword);

void ResetInstalledOptionTables();
