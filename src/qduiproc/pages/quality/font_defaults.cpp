/*
 * Puts a record's font choices back from the defaults, copying the substitution pairs field by
 * field.
 */
#include "font_defaults.h"

#include <algorithm>
#include <cstring>

void CopyFontDefaults(DocSettings& settings, const DocSettings& defaults) {
    settings.FontSubstitute = defaults.FontSubstitute;
    settings.FontDownload = defaults.FontDownload;
    FontSubstitutionTable& table = settings.FontTable;
    const FontSubstitutionTable& source = defaults.FontTable;
    uint16_t count = source.Count;
    uint16_t pairs = std::min<uint16_t>(count, kFontSubstitutionRows);
    for (uint16_t i = 0; i < pairs; ++i) {
        std::memcpy(table.TrueTypeNames[i], source.TrueTypeNames[i], kFontFaceBytes);
        std::memcpy(table.DeviceNames[i], source.DeviceNames[i], kFontFaceBytes);
        table.DeviceFontIds[i] = source.DeviceFontIds[i];
        table.NameSums[i] = source.NameSums[i];
    }
    // Rows past the copied count keep their old contents; only Count tells readers where the pairs
    // end.
    table.Count = pairs;
}
