// The plug-in's tables from the device-capability file: the paper table, the input-tray table
// and the copies maximum, with the plug-in's DocSettingsTemplate the defaults of new private
// records. Built in until LoadDevCapTables reads the file (once per process); only read
// afterwards.
#pragma once

#include "common/cap_reader.h"
#include "common/cap_table_rooms.h"
#include "common/devmode_handler.h"
#include "common/paper_table.h"

#include <windows.h>

#include <cstdint>

inline constexpr int kTrayNameChars = 32;
inline constexpr int kTrayKeywordBytes = 32;

#pragma pack(push, 1)
struct TrayTableRow {
    WCHAR DisplayName[kTrayNameChars]; // empty: the end of the list
    char Keyword[kTrayKeywordBytes];
    int32_t BinId; // DMBIN value
    int16_t Extra;
};
#pragma pack(pop)
static_assert(sizeof(TrayTableRow) == 102);

struct TrayTable {
    TrayTableRow Rows[kTrayTableRows];
};

inline constexpr uint16_t kBuiltInCopiesMaximum = 9999;

struct UiTables {
    PaperTable papers;
    TrayTable trays;
    uint16_t copiesMaximum;
};

// The built-in tables: the 36 built-in papers, the seven trays Auto (7), Tray1 to Tray4
// (257..260), LCT (261) and Bypass Tray (4), and 9999 copies.
UiTables BuiltInUiTables();

// The module's tables.
extern UiTables ModuleUiTables;

// What the DevMode handler reads of them.
DevModeTables ModuleDevModeTables();

// Fills the tables and DocSettingsTemplate from a capability file's image; absent sections
// leave what they would fill as it was.
void ReadUiCapabilityTables(qd::CapImage image, UiTables& tables);

// Reads QDDEVCAP.VPD beside the module into ModuleUiTables and DocSettingsTemplate; without a
// readable file everything stays built in.
void LoadDevCapTables(HINSTANCE module);
