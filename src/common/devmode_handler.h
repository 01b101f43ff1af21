// The DevMode handler of the private settings record: the driver has each plug-in size its
// private part of the DEVMODE, fill it with defaults, and convert or merge an incoming
// private part into its output DEVMODE, with the public fields reconciled on the way. Shared
// by the rendering plug-ins (both builds) and the user-interface plug-in; each module passes
// its own paper table and copy limit, and the defaults come from its DocSettingsTemplate.
// Nothing here sets a last error: a module that reports errors that way reports
// ERROR_INVALID_PARAMETER when the dispatch fails.
#pragma once

#include "doc_settings.h"
#include "paper_table.h"

#include <printoem.h>

#include <cstdint>

struct DevModeTables {
    const PaperTable* papers;
    uint16_t copyLimit; // the largest copy count
};

// A user paper longer than this (0.1 mm) must be 2100..2970 (0.1 mm) wide.
inline constexpr int32_t kLongPaperLength = 4572;
inline constexpr int32_t kLongPaperMinWidth = 2100;
inline constexpr int32_t kLongPaperMaxWidth = 2970;

// OEMDM_SIZE, OEMDM_DEFAULT, OEMDM_CONVERT or OEMDM_MERGE. E_FAIL for a null parameter block,
// another mode, or OEMDM_DEFAULT without an output record; else S_OK, also when steps that
// need a missing DEVMODE or record were skipped.
HRESULT OemDevModeDispatch(DWORD mode, POEMDMPARAM param, const DevModeTables& tables);

// Validates the incoming record against the output record's header and copies it into the
// output record; an incoming record of another size, signature or version (a foreign or
// older private part) gives the defaults instead, and nothing behind its header is read.
// FALSE, with nothing changed, when either record is missing.
BOOL ConvertPrivateSettings(POEMDMPARAM param, const DevModeTables& tables);

// The public fields that follow a converted or merged record, in both directions.
void ReconcilePublicDevMode(POEMDMPARAM param, const DevModeTables& tables);

// Writes size 3384, "SPLX" and version 1; FALSE for a null record.
BOOL StampSettingsHeader(DocSettings* record);
// The module's defaults into the whole record.
BOOL DefaultDocSettings(DocSettings* record);
// Copies the record's fields from offset 16 to 3380, except the overlay-creation bytes
// (383..385, 403), byte 1122, the device font ids (1932..1956), the font name sums and the
// form size (2759..2862) and the padding 2941..2943, which keep the destination's values.
void CopySettingsFields(DocSettings* destination, const DocSettings* source);
