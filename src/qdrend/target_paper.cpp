/*
 * Settles paper sizes. It maps three output paper codes to a base code and keeps a custom size
 * within the module's limits. It picks a fallback size from the DEVMODE, then from the default
 * paper's table row, then from the defaults record's own size, then from fixed numbers.
 */
#include "target_paper.h"

#include "render_tables.h"

#include "common/doc_settings_defaults.h"

namespace {

int32_t Limit(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

} // namespace

int32_t HalfSizeBase(int32_t outputPaperId) {
    switch (outputPaperId) {
    case 292:
        return 278;
    case 293:
        return 5;
    case 294:
        return 6;
    // Every other code, including 0, has no base and gives 0.
    default:
        return 0;
    }
}

void LimitCustomSize(int32_t& width, int32_t& length) {
    width = Limit(width, kCustomWidthMin, kCustomWidthMax);
    length = Limit(length, kCustomLengthMin, kCustomLengthMax);
}

void FallbackPaperSize(const DEVMODEW& devmode, int32_t& width, int32_t& length,
                       bool* fromDevMode) {
    // The DEVMODE size counts only when both values are positive; a width alone falls through to
    // the defaults, and fromDevMode tells the caller which source was used.
    bool publicSize = devmode.dmPaperWidth > 0 && devmode.dmPaperLength > 0;
    if (fromDevMode)
        *fromDevMode = publicSize;
    if (publicSize) {
        width = devmode.dmPaperWidth;
        length = devmode.dmPaperLength;
        return;
    }
    const PaperTableRow* row = FindPaperRow(ModuleTables.papers, DocSettingsTemplate.PaperSize);
    if (row && row->Width > 0 && row->Length > 0) {
        width = row->Width;
        length = row->Length;
    } else if (DocSettingsTemplate.PaperWidth > 0 && DocSettingsTemplate.PaperLength > 0) {
        width = DocSettingsTemplate.PaperWidth;
        length = DocSettingsTemplate.PaperLength;
    } else {
        // The last resort, used when neither the table row nor the defaults record has a positive
        // width and length.
        width = 2100;
        length = 2970;
    }
}
