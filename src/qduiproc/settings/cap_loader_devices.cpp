// The loader's steps for the installable options: the Configure page's list, the list of
// each option with the default installed options, and the available punch holes.
#include "cap_loader.h"
#include "cap_sections.h"
#include "installed_option_tables.h"

#include <cstdio>
#include <cstring>

namespace {

// The rows are cleared only when the section exists, so an absent section keeps earlier contents.
// Items fill rows by position up to the table's room. The default item writes its value, cut to 16
// bits, into the DefaultDeviceOptions field that the table names through a member pointer.
void LoadInstalledOptionTable(qd::CapImage image, InstalledOptionTable& table) {
    CapSection s;
    if (!OpenCapSection(image, table.section, &s))
        return;
    for (InstalledOptionRow& row : table.rows)
        row = InstalledOptionRow{};
    uint32_t at = 0;
    for (uint32_t i = 0; i < table.room && CapItemAt(s, i, &at); ++i) {
        InstalledOptionRow& row = table.rows[i];
        CapItemKeyword(s, at, row.keyword);
        CapItemText(s, at, row.name);
        row.value = table.ValueOf(row.keyword, i);
        if (IsDefaultCapItem(s, at))
            DefaultDeviceOptions.*table.field = static_cast<uint16_t>(row.value);
    }
    if (strcmp(table.section, "OpOutTray") == 0)
        DefaultDeviceOptions.OutTrayClass = OutTrayClassOfCount(s.block.count);
}

// Whether a keyword is "OpPunchHole" followed by the decimal number `holes`, without regard
// to case.
bool IsPunchHoleKeyword(const char* keyword, uint32_t holes) {
    char expected[kKeywordBytes];
    // Bounded by the keyword size; e.g. holes 2 gives "OpPunchHole2".
    snprintf(expected, sizeof expected, "OpPunchHole%u", holes);
    return SameKeyword(keyword, expected);
}

} // namespace

void LoadDeviceOptions(qd::CapImage image) {
    CapSection s;
    if (!OpenCapSection(image, "DeviceOption", &s))
        return;
    DeviceOptionTable.Clear();
    uint32_t at = 0;
    for (uint32_t i = 0; i < DeviceOptionTable.kRoom && CapItemAt(s, i, &at); ++i) {
        DeviceOptionRow& row = DeviceOptionTable.rows[i];
        CapItemKeyword(s, at, row.keyword);
        CapItemText(s, at, row.name);
        row.kind = DeviceOptionKind(row.keyword);
        // Links the row to the installed-option table its keyword names.
        row.table = FindInstalledOptionTable(row.keyword);
    }
}

void LoadInstalledOptions(qd::CapImage image) {
    for (InstalledOptionTable& table : InstalledOptionTables())
        LoadInstalledOptionTable(image, table);
}

// Bit i is set when item i is named with i + 2, so item 0 must be OpPunchHole2 and item 1
// OpPunchHole3. The mask gathered so far is stored on reaching the default item, and the walk
// stops there, so items after it never count. Without a default item the stored mask is left
// unchanged.
void LoadPunchHoles(qd::CapImage image) {
    CapSection s;
    if (!OpenCapSection(image, "OpPunchHole", &s))
        return;
    uint16_t mask = 0;
    uint32_t at = 0;
    for (uint32_t i = 0; i < kPunchHoleItems && CapItemAt(s, i, &at); ++i) {
        char keyword[kKeywordBytes];
        CapItemKeyword(s, at, keyword);
        if (IsPunchHoleKeyword(keyword, i + 2))
            mask = static_cast<uint16_t>(mask | 1u << i);
        if (IsDefaultCapItem(s, at)) {
            DefaultDeviceOptions.PunchHoleBits = mask;
            break;
        }
    }
}
