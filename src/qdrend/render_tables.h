// The module's tables from the device-capability file: the paper table and the copy-count
// range. With the module's DocSettingsTemplate they are what the capability reader fills when
// the module loads; afterwards they are only read.
#pragma once

#include "common/cap_reader.h"
#include "common/devmode_handler.h"
#include "common/built_in_paper_table.h"
#include "common/paper_table.h"

#include <cstdint>

struct RenderTables {
    PaperTable papers;
    uint16_t copyMinimum;
    uint16_t copyLimit; // the largest copy count
};

inline constexpr uint16_t kBuiltInCopyMinimum = 1;
inline constexpr uint16_t kBuiltInCopyLimit = 9999;

// The module's tables: built in until the capability file is read.
extern RenderTables ModuleTables;

// What the DevMode handler reads of the module's tables.
DevModeTables ModuleDevModeTables();

// Fills the tables and the defaults record from a capability file's image: the PaperSize
// section replaces the whole paper table and sets the default paper; InTray sets the default
// tray; Copies the copy range and the default copies; Collate the default collation. A
// missing section leaves what it would fill as it was.
void ReadCapabilityTables(qd::CapImage image, RenderTables& tables, DocSettings& defaults);

// Reads the module's capability file into ModuleTables and DocSettingsTemplate; without the
// file everything stays built in. Each build finds and reads the file its own way.
void LoadPaperAndTrayTables();
