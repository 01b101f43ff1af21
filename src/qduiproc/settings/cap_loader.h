// Filling the capability tables from the capability file QDDEVCAP.VPD: the option, text and
// message tables, the fields of the default settings record that the file names defaults
// for, and the default installed options. Every section is optional: an absent one leaves
// its table and defaults as they are. Items past a table's room are dropped.
#pragma once

#include "option_tables.h"

#include <common/cap_reader.h>

// The whole pass over one file image, in the loader's order; `paperTable` receives the
// papers.
void LoadDevCapImage(qd::CapImage image, PaperTableRows* paperTable);

// The steps of the pass, one group of sections each.
void LoadPaperSizes(qd::CapImage image, PaperTableRows* paperTable);
void LoadInputTrays(qd::CapImage image);
void LoadCopiesAndCollation(qd::CapImage image);
void LoadMediaOutputAndFolding(qd::CapImage image);
void LoadOutputPaperSizes(qd::CapImage image);
void LoadUserPaperLimits(qd::CapImage image);
void LoadWatermarkFonts(qd::CapImage image);
void LoadWatermarks(qd::CapImage image);
void LoadDeviceOptions(qd::CapImage image);
void LoadInstalledOptions(qd::CapImage image);
void LoadPunchHoles(qd::CapImage image);
// A text table or the display names of a keyword-only option table, by position, with the
// fix-ups of the sections that carry single texts; false when the section is absent.
bool LoadTextSection(qd::CapImage image, const char* section);
void LoadMessageSections(qd::CapImage image);

// Reads QDDEVCAP.VPD beside the module and fills everything above; without a readable file
// nothing changes. `paperTable` null means the library's own PaperTable.
QD_EXPORT void WINAPI LoadDevCapBin(HINSTANCE module, PaperTableRows* paperTable);
